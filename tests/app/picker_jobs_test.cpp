/*
 * Checks two helpers: shownTargetsIn, which turns the tiles stored for a format into targets,
 * leaving out hidden ones and keeping the stored order, and handOver, which passes a heap record
 * to a receiver callback and lowers a shared counter.
 */
#include "app/hand_over.h"
#include "app/picker/picker_targets.h"

#include <gtest/gtest.h>

using namespace kestrove;

TEST(ShownTargets, HiddenTilesLeftOutInTheUsersOrder)
{
    Settings s;
    std::vector<Tile> stored = s.tilesFor(Format::mp3);
    ASSERT_GE(stored.size(), 3u);
    // After the swap and hiding tile 1, the expected targets are stored tiles 0 and 2 in that
    // order.
    std::swap(stored[0], stored[2]);
    stored[1].shown = false;
    s.tiles[formatToken(Format::mp3)] = stored;

    const std::vector<Target> shown = shownTargetsIn(s, Format::mp3);
    ASSERT_EQ(shown.size(), stored.size() - 1);
    EXPECT_EQ(shown[0].format, stored[0].target.format);
    EXPECT_EQ(shown[1].format, stored[2].target.format);
    EXPECT_TRUE(shownTargetsIn(s, Format::none).empty());
    EXPECT_TRUE(shownTargetsIn(s, Format::html).empty());
}

namespace {
struct Record {
    // Each live Record adds one to the shared count, so alive tells how many were never freed.
    explicit Record(int& alive) : alive(alive) { ++alive; }
    ~Record() { --alive; }
    int& alive;
};
} // namespace

TEST(HandOver, APostedRecordBelongsToTheReceiverAFailedOneIsFreed)
{
    int alive = 0;
    std::atomic<int32_t> running{2};

    Record* received = nullptr;
    handOver(std::make_unique<Record>(alive), [&](Record* r) { return received = r, true; }, running);
    // The counter drops by one whether or not the receiver accepts the record.
    EXPECT_EQ(running.load(), 1);
    EXPECT_EQ(alive, 1);
    delete received; // the receiver's part

    handOver(std::make_unique<Record>(alive), [](Record*) { return false; }, running);
    EXPECT_EQ(running.load(), 0);
    EXPECT_EQ(alive, 0);
}
