// What the Servers, About and Privacy pages say.
#include "home/info_texts.h"
#include "home/servers_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrove {
namespace {

// Builds a ServerStatus with a fixed name and detail. An empty status is filled from ok, so
// row(true) reads "Active" and row(false) reads "Inactive". An explicit status such as "Paused" is
// kept as given.
ServerStatus row(bool ok, const std::wstring& status = L"", const std::wstring& hint = L"")
{
    return {L"Server", L"What it serves", ok, status.empty() ? (ok ? L"Active" : L"Inactive") : status, hint};
}

TEST(ServersText, SummaryCountsActiveRows)
{
    // Three of the five rows are ok, so the summary must report "3 of 5".
    std::vector<ServerStatus> rows = {row(true), row(false), row(true), row(false), row(true)};
    ServerSummary summary = serverSummary(rows);
    EXPECT_FALSE(summary.allActive);
    EXPECT_EQ(summary.text, L"3 of 5 servers are active");

    // A not-ok row with a status of its own still counts as inactive. Only turning rows[1] ok
    // raises the count to four.
    rows[3] = row(false, L"Paused", L"Turn the Shift shortcut back on.");
    rows[1] = row(true);
    EXPECT_EQ(serverSummary(rows).text, L"4 of 5 servers are active");

    for (ServerStatus& r : rows) r = row(true);
    summary = serverSummary(rows);
    EXPECT_TRUE(summary.allActive);
    EXPECT_EQ(summary.text, L"All servers are active");

    // An empty list counts as all active and gets the same text as a list where every row is ok.
    EXPECT_TRUE(serverSummary({}).allActive);
    EXPECT_EQ(serverSummary({}).text, L"All servers are active");
}

TEST(ServersText, RowsShowTheirStateAndHint)
{
    EXPECT_EQ(serverState(row(true)), ServerState::Active);
    // A not-ok row that carries the status "Paused" and a hint reads as Paused. A not-ok row with
    // neither reads as Inactive.
    EXPECT_EQ(serverState(row(false, L"Paused", L"x")), ServerState::Paused);
    EXPECT_EQ(serverState(row(false)), ServerState::Inactive);
    // A working row shows only its detail.
    EXPECT_EQ(serverSecondLine(row(true)), L"What it serves");
    // With a hint, the detail and the hint are joined by two spaces, a middle dot and two more
    // spaces.
    EXPECT_EQ(serverSecondLine(row(false, L"", L"Reinstall Kestrove.")),
              L"What it serves  \u00B7  Reinstall Kestrove.");
    EXPECT_EQ(serverColours(ServerState::Paused).pillFill, 0xFFFBF0E0u);
    EXPECT_EQ(serverColours(ServerState::Paused).dot, 0xFFD98E2Bu);
    EXPECT_EQ(serverColours(ServerState::Active).pillText, 0xFF1E5B40u);
    EXPECT_EQ(serverColours(ServerState::Inactive).disc, 0x32C24A3Au);
}

TEST(InfoTexts, ColumnsAndTiles)
{
    // The expected row counts of the four About columns, checked in order. The index is streamed
    // so that a failure names the column.
    const size_t rows[] = {11, 8, 8, 6};
    for (size_t n = 0; n < aboutColumnCount; ++n)
        EXPECT_EQ(aboutColumns[n].count, rows[n]) << n;
    EXPECT_EQ(std::wstring(aboutColumns[1].rows[2].text), L"Word 97\u20132003");
    // The last row of the second column has an empty title.
    EXPECT_EQ(std::wstring(aboutColumns[1].rows[7].title), L"");
    EXPECT_EQ(std::wstring(aboutColumns[3].heading), L"VIDEO: KEEP THE SOUND");
    EXPECT_EQ(std::wstring(aboutFacts[5].value), L"Windows 10 and 11 (64-bit)");
    EXPECT_NE(std::wstring(privacyTiles[5].text).find(L"Home \u203A Open log folder"), std::wstring::npos);
}

TEST(InfoTexts, LegalNoticeDisclaimsWarrantyAndPointsToTheLicences)
{
    const std::wstring notice = legalNotice;
    EXPECT_NE(notice.find(L"provided \u201Cas is\u201D"), std::wstring::npos);
    EXPECT_NE(notice.find(L"without warranty"), std::wstring::npos);
    EXPECT_NE(notice.find(L"licences"), std::wstring::npos);
    // No straight double quote may appear anywhere, so quoted phrases must use typographic marks
    // like those searched for above.
    EXPECT_EQ(notice.find(L'"'), std::wstring::npos); // typographic quotes only
}

} // namespace
} // namespace kestrove
