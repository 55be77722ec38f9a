// The overlay's real window, made by Overlay::create, receiving the drop-target calls that
// OLE would make during a drag.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <thread>

#include "app/draw/gdiplus_session.h"
#include "app/draw/top_down_section.h"
#include "app/picker/overlay_impl.h"
#include "core/log.h"
#include "file_drop.h"
#include "support/message_pump.h"
#include "support/temp_folder.h"

using namespace kestrove;
using namespace kestrove::testing;

namespace {

struct Dropped {
    std::wstring path;
    Target target;
    POINT point;
};

// Reads the log as raw bytes, one byte per char, with no decoding.
std::string readAll(const std::wstring& path)
{
    if (!exists(path)) return {}; // a fresh prefix has no log yet
    const std::vector<uint8_t> bytes = readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

class OverlayWindow : public ::testing::Test {
protected:
    // Initialises OLE once for the suite, which RegisterDragDrop inside Overlay::create and
    // DoDragDrop require. It also starts a GDI+ session for thumbnail bitmaps and opens the log
    // that the tests read back.
    static void SetUpTestSuite()
    {
        OleInitialize(nullptr);
        gdiplus.emplace();
        initLog();
    }
    // Ends the GDI+ session before OLE is uninitialised, the reverse of the start-up order.
    static void TearDownTestSuite()
    {
        gdiplus.reset();
        OleUninitialize();
    }

    // Notes the log's current length so newLogLines sees only this test's lines. It creates the
    // overlay with callbacks that record drops and requested source formats, then fetches the Impl
    // through the window's GWLP_USERDATA. The cursor is parked at (600, 400), the point openMenu
    // passes to DragEnter.
    void SetUp() override
    {
        writeFile(photo, std::string("picture"));
        logStart = readAll(logPath()).size();
        ASSERT_TRUE(overlay.create(
            GetModuleHandleW(nullptr),
            [this](const std::wstring& path, Target target, POINT point) { dropped.push_back({path, target, point}); },
            [this](Format source) {
                sources.push_back(source);
                return targets;
            }));
        window = FindWindowW(L"Kestrove.Overlay", L"Kestrove menu");
        ASSERT_NE(window, nullptr);
        impl = reinterpret_cast<Overlay::Impl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        ASSERT_NE(impl, nullptr);
        SetCursorPos(600, 400);
    }
    void TearDown() override
    {
        // Destroying the overlay must also destroy its window; the check after it enforces that.
        overlay.destroy();
        EXPECT_FALSE(IsWindow(window));
    }

    static std::wstring logPath() { return logFolder() + L"\\kestrove.log"; }
    // The log's lines written since the test began, without their time stamps.
    std::vector<std::string> newLogLines() const
    {
        // Splits on CRLF, where a final line without CRLF runs to the end of the text. The first
        // 25 characters of each line are dropped as its time stamp, and lines of 25 characters or
        // fewer are kept whole.
        const std::string text = readAll(logPath()).substr(logStart);
        std::vector<std::string> lines;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find("\r\n", start);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(start, end - start);
            lines.push_back(line.size() > 25 ? line.substr(25) : line);
            start = end + 2;
        }
        return lines;
    }
    // Works out which slots the current page holds from the target count and page number. It then
    // takes the slot's rectangle in the layout for the chosen opening direction and offsets its
    // centre by the window's top-left, giving a screen point to pass as a drag position.
    POINTL slotCentre(int32_t slot) const
    {
        const PickerMachine& m = impl->machine;
        const int32_t k = slotCount(m.view.targets.size(), m.view.page);
        const TileRect r = slotRect(m.layout, m.openedUpward, k, slot);
        return {m.windowRect.left + r.x + r.width / 2, m.windowRect.top + r.y + r.height / 2};
    }
    // Shift tap and DragEnter at the cursor: the menu is up.
    DWORD openMenu(IDataObject* data, DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK)
    {
        // The Shift tap starts the probe, and DragEnter at the parked cursor then opens the menu.
        // The caller gets back the effect DragEnter chose.
        overlay.onShiftTap();
        DWORD effect = allowed;
        EXPECT_EQ(impl->DragEnter(data, 0, {600, 400}, &effect), S_OK);
        return effect;
    }

    // Static so it lives for the whole suite, and optional so it is built only after OleInitialize
    // in SetUpTestSuite.
    static inline std::optional<GdiplusSession> gdiplus;
    TempFolder folder;
    std::wstring photo = folder.file(L"photo.png");
    size_t logStart = 0;
    // Three tiles: plain PNG, PNG resized to 50%, and JPG with the smaller flag set. Tests pick
    // them by slot 0, 1 and 2.
    std::vector<Target> targets{{Format::png}, {Format::png, false, 50}, {Format::jpg, true, 0}};
    std::vector<Format> sources;
    std::vector<Dropped> dropped;
    Overlay overlay;
    HWND window = nullptr;
    Overlay::Impl* impl = nullptr;
};

} // namespace

TEST_F(OverlayWindow, CreateMakesAHiddenLayeredToolWindowThatIsADropTarget)
{
    EXPECT_FALSE(IsWindowVisible(window));
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    const LONG_PTR wanted = WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    EXPECT_EQ(exStyle & wanted, wanted);
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_STYLE) & WS_POPUP);
    EXPECT_FALSE(overlay.isActive());
    // Registered: a second registration is refused.
    EXPECT_EQ(RegisterDragDrop(window, impl), DRAGDROP_E_ALREADYREGISTERED);
    // Answering MA_NOACTIVATE keeps a click on the menu from taking focus from the window being
    // dragged from.
    EXPECT_EQ(SendMessageW(window, WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
    // Wine makes the drag-image helper too, though its methods do nothing there.
    EXPECT_TRUE(impl->dropHelper);
}

TEST_F(OverlayWindow, QueryInterfaceAnswersOnlyTheDropTargetWithoutCounting)
{
    // The out-pointer starts non-null, so the refused query below proves it writes nullptr.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(impl->QueryInterface(IID_IDropTarget, &out), S_OK);
    EXPECT_EQ(out, static_cast<IDropTarget*>(impl));
    EXPECT_EQ(impl->QueryInterface(IID_IUnknown, &out), S_OK);
    EXPECT_EQ(out, static_cast<IDropTarget*>(impl));
    EXPECT_EQ(impl->QueryInterface(IID_IDataObject, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(impl->QueryInterface(IID_IDropTarget, nullptr), E_POINTER);
    // The count stays at 1 however often it is called: the Impl's lifetime is the Overlay's, not
    // COM's.
    EXPECT_EQ(impl->AddRef(), 1u);
    EXPECT_EQ(impl->AddRef(), 1u);
    EXPECT_EQ(impl->Release(), 1u);
}

TEST_F(OverlayWindow, DragEnterWhileIdleAnswersNoneAndLogsNothing)
{
    // With no Shift tap the overlay isn't active, so it answers DROPEFFECT_NONE without asking the
    // data object for its file list.
    FileDrop data({photo});
    DWORD effect = DROPEFFECT_COPY;
    EXPECT_EQ(impl->DragEnter(&data, 0, {600, 400}, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_EQ(data.mediaHandedOut, 0);
    EXPECT_TRUE(newLogLines().empty());
    EXPECT_EQ(impl->DragLeave(), S_OK);
}

TEST_F(OverlayWindow, DropOnATileHidesTheMenuAndHandsTheFileOver)
{
    FileDrop data({photo});
    // The menu opens with the cursor on its header, so DragEnter offers no effect there. The
    // window is 516 wide, so the cursor sits at its horizontal centre (600 - 258) and 42 pixels
    // below its top.
    EXPECT_EQ(openMenu(&data), static_cast<DWORD>(DROPEFFECT_NONE)); // the cursor is on the header
    EXPECT_TRUE(overlay.isActive());
    EXPECT_TRUE(IsWindowVisible(window));
    RECT rect{};
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 600 - 258);
    EXPECT_EQ(rect.top, 400 - 42);
    EXPECT_EQ(rect.right - rect.left, 516);
    EXPECT_EQ(rect.bottom - rect.top, 224);
    EXPECT_EQ(sources, std::vector<Format>{Format::png});
    EXPECT_TRUE(impl->helperEntered);

    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    // Over a tile only COPY is kept out of COPY|MOVE. A move-only drag gets none, since the
    // overlay never offers MOVE.
    EXPECT_EQ(impl->DragOver(0, slotCentre(1), &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    effect = DROPEFFECT_MOVE;
    impl->DragOver(0, slotCentre(1), &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));

    const POINTL at = slotCentre(1);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    // The drop hides the menu, ends the drag-image helper and passes the 50% resize target, with
    // the drop point, to the drop callback.
    EXPECT_EQ(impl->Drop(&data, 0, at, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_FALSE(overlay.isActive());
    EXPECT_FALSE(impl->helperEntered);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].path, photo);
    EXPECT_EQ(dropped[0].target.format, Format::png);
    EXPECT_EQ(dropped[0].target.resizePercent, 50);
    EXPECT_EQ(dropped[0].point.x, at.x);
    EXPECT_EQ(dropped[0].point.y, at.y);
    EXPECT_EQ(newLogLines(), (std::vector<std::string>{"DragEnter: photo.png (allowed effects 7)",
                                                       "menu shown (after 0 nudges, 3 formats)",
                                                       "Drop: on 50% Resize tile", "menu closed"}));
}

TEST_F(OverlayWindow, DropOnMoreConvertsNothing)
{
    // Twelve targets give more tiles than one page holds. Going by the test's name, slot 8 is the
    // More tile, which the log reports as "not on a tile".
    targets.clear();
    for (int i = 0; i < 12; ++i) targets.push_back({Format::webp});
    FileDrop data({photo});
    openMenu(&data);
    DWORD effect = DROPEFFECT_COPY;
    EXPECT_EQ(impl->Drop(&data, 0, slotCentre(8), &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_TRUE(dropped.empty());
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(newLogLines().back(), "menu closed");
    EXPECT_EQ(newLogLines()[newLogLines().size() - 2], "Drop: not on a tile");
}

TEST_F(OverlayWindow, AnUnsupportedDragHidesTheProbeThroughThePostedClose)
{
    writeFile(folder.file(L"b.png"), std::string("b"));
    CreateDirectoryW(folder.file(L"album").c_str(), nullptr);
    struct Case {
        const char* name;
        std::vector<std::wstring> paths;
        DWORD allowed;
        const char* line;
    };
    // The logged number is the allowed-effects mask: COPY is 1 and MOVE is 2, so COPY|MOVE shows
    // as 3.
    const Case cases[] = {
        {"two files", {photo, folder.file(L"b.png")}, DROPEFFECT_COPY | DROPEFFECT_MOVE,
         "DragEnter: unsupported (allowed effects 3)"},
        {"a folder", {folder.file(L"album")}, DROPEFFECT_COPY, "DragEnter: unsupported (allowed effects 1)"},
        {"move only", {photo}, DROPEFFECT_MOVE, "DragEnter: unsupported (allowed effects 2)"},
    };
    for (const Case& c : cases) {
        // Restarting the log mark for each case keeps the lines of one case out of the next.
        logStart = readAll(logPath()).size();
        FileDrop data(c.paths);
        EXPECT_EQ(openMenu(&data, c.allowed), static_cast<DWORD>(DROPEFFECT_NONE)) << c.name;
        EXPECT_FALSE(overlay.isActive()) << c.name;
        EXPECT_FALSE(impl->helperEntered) << c.name;
        // DragEnter only posts the close, so the window stays visible until pumpFor delivers that
        // message.
        EXPECT_TRUE(IsWindowVisible(window)) << c.name; // until the posted message arrives
        pumpFor(50);
        EXPECT_FALSE(IsWindowVisible(window)) << c.name;
        EXPECT_EQ(newLogLines(), (std::vector<std::string>{c.line,
                                                           "menu not shown (no supported single-file drag detected)"}))
            << c.name;
    }
}

TEST_F(OverlayWindow, AShiftTapOverTwelveTilesTurnsThePageAndTheSlideTakesNoDrop)
{
    // With twelve targets there are two pages; the second Shift tap below, while the menu is up,
    // turns to page index 1.
    targets.assign(12, Target{Format::webp});
    FileDrop data({photo});
    openMenu(&data); // the cursor stays on the menu's header
    overlay.onShiftTap();
    EXPECT_TRUE(overlay.isActive());
    EXPECT_EQ(impl->machine.view.page, 1);
    DWORD effect = DROPEFFECT_COPY;
    // Right after the page turn a tile position still answers none, and a drop there converts
    // nothing, which the test name puts down to the slide.
    impl->DragOver(0, slotCentre(0), &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    effect = DROPEFFECT_COPY;
    impl->Drop(&data, 0, slotCentre(0), &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_TRUE(dropped.empty());
    EXPECT_EQ(newLogLines(), (std::vector<std::string>{"DragEnter: photo.png (allowed effects 7)",
                                                       "menu shown (after 0 nudges, 12 formats)", "page 2 of 2",
                                                       "Drop: not on a tile", "menu closed"}));
}

TEST_F(OverlayWindow, DragLeaveWithTheButtonUpClosesTheMenu)
{
    FileDrop data({photo});
    openMenu(&data);
    // The test never presses the real button, so DragLeave reads it as the end of the drag and
    // closes the menu.
    ASSERT_FALSE(primaryButtonDown());
    EXPECT_EQ(impl->DragLeave(), S_OK);
    EXPECT_FALSE(overlay.isActive());
    pumpFor(50);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(newLogLines().back(), "menu closed");
}

TEST_F(OverlayWindow, TheProbeGivesUpOnTheFirstTickWithTheButtonUp)
{
    // Without a drag over the probe and with the button up, the first timer tick closes it and
    // logs that no drag was found.
    overlay.onShiftTap();
    EXPECT_TRUE(IsWindowVisible(window));
    pumpFor(100);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_FALSE(overlay.isActive());
    EXPECT_EQ(newLogLines(), std::vector<std::string>{"menu not shown (no supported single-file drag detected)"});
}

TEST_F(OverlayWindow, TheMenuAsksForTheFilesThumbnailOnce)
{
    FileDrop data({photo});
    openMenu(&data);
    MSG message;
    // Only the posted request: the timer would close the menu, the button being up.
    while (PeekMessageW(&message, window, msgOverlayLoadThumbnail, msgOverlayLoadThumbnail, PM_REMOVE))
        DispatchMessageW(&message);
    ASSERT_NE(impl->thumbnail, nullptr);
    EXPECT_GE(impl->thumbnail->GetWidth(), 1u);
    Gdiplus::Bitmap* first = impl->thumbnail.get();
    // A second request for the same menu leaves the already loaded bitmap in place.
    PostMessageW(window, msgOverlayLoadThumbnail, 0, 0);
    while (PeekMessageW(&message, window, msgOverlayLoadThumbnail, msgOverlayLoadThumbnail, PM_REMOVE))
        DispatchMessageW(&message);
    EXPECT_EQ(impl->thumbnail.get(), first);
}

namespace {

// A 32-bit top-down DIB section of one colour, as the shell hands out thumbnails.
HBITMAP solidSection(int size)
{
    void* bits = nullptr;
    HBITMAP bitmap = createTopDownSection(size, size, &bits);
    // Every pixel gets the same 32-bit value; if no bits came back, the bitmap is returned
    // unfilled.
    if (bits) std::fill_n(static_cast<uint32_t*>(bits), size * size, 0xFF3366CCu);
    return bitmap;
}

} // namespace

// Fetching the picture may pump messages. A Shift tap away from the menu in that time starts
// a new probe, here for another file: the old file's picture must not show as the new one's.
TEST_F(OverlayWindow, APictureFetchedWhileANewProbeStartsIsNotKept)
{
    const std::wstring other = folder.file(L"other.png");
    writeFile(other, std::string("picture"));
    FileDrop first({photo});
    FileDrop second({other});
    std::vector<std::wstring> fetched;
    // The first fetch re-enters the overlay as if messages had been pumped mid-fetch. It moves the
    // cursor, taps Shift and starts a drag for the other file, so by the time the fetch returns
    // the machine belongs to a new menu.
    impl->fetchThumbnail = [&](const std::wstring& path, int size) {
        fetched.push_back(path);
        if (fetched.size() == 1) {
            SetCursorPos(1300, 800);
            overlay.onShiftTap();
            DWORD effect = DROPEFFECT_COPY;
            EXPECT_EQ(impl->DragEnter(&second, 0, {1300, 800}, &effect), S_OK);
            EXPECT_EQ(impl->machine.path, other);
        }
        return solidSection(size);
    };
    openMenu(&first);
    impl->loadThumbnail();
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(fetched[0], photo);
    // The picture fetched for photo.png is dropped because the machine's path changed during the
    // fetch.
    EXPECT_EQ(impl->thumbnail, nullptr) << "photo.png's picture kept for other.png's menu";

    // The new menu's own request brings its own picture.
    impl->loadThumbnail();
    ASSERT_EQ(fetched.size(), 2u);
    EXPECT_EQ(fetched[1], other);
    ASSERT_NE(impl->thumbnail, nullptr);
    // The thumbnail is 64 pixels scaled by the menu's DPI scale.
    EXPECT_EQ(impl->thumbnail->GetWidth(), static_cast<UINT>(64 * impl->machine.scale));
}

TEST_F(OverlayWindow, ARefusedRegistrationIsLoggedAndCreateSaysSo)
{
    // A thread that never initialised OLE can't register a drop target.
    bool created = true;
    bool windowMade = false;
    std::thread([&] {
        Overlay other;
        created = other.create(GetModuleHandleW(nullptr), [](const std::wstring&, Target, POINT) {},
                               [](Format) { return std::vector<Target>{}; });
        int overlays = 0;
        // Counts every top-level window of the overlay class; two means the window was made even
        // though its registration failed.
        for (HWND w = nullptr; (w = FindWindowExW(nullptr, w, L"Kestrove.Overlay", nullptr));) ++overlays;
        windowMade = overlays == 2; // the fixture's and this one
        other.destroy();
    }).join();
    EXPECT_FALSE(created);
    EXPECT_TRUE(windowMade);
    const std::vector<std::string> lines = newLogLines();
    ASSERT_EQ(lines.size(), 1u);
    // The logged HRESULT is eight hex digits starting with 8, the form a failing HRESULT with the
    // severity bit set takes.
    EXPECT_EQ(lines[0].rfind("RegisterDragDrop failed 0x8", 0), 0u) << lines[0];
    EXPECT_EQ(lines[0].size(), std::string("RegisterDragDrop failed 0x").size() + 8) << lines[0];
}

namespace {

// A drag source that runs the whole gesture itself: it taps Shift once the drag has begun,
// moves onto a tile once the menu is up, and drops there.
class ScriptedSource final : public IDropSource {
public:
    // Borrows the overlay and its Impl; `tile` is called only once the menu is up, because slot
    // positions depend on where the menu opened.
    ScriptedSource(Overlay& overlay, Overlay::Impl& impl, std::function<POINT()> tile)
        : overlay(overlay), impl(impl), tile(std::move(tile))
    {
    }
    virtual ~ScriptedSource() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropSource)) {
            *out = static_cast<IDropSource*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // Fixed counts: the source lives on the test's stack and is never freed through COM.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
    // DoDragDrop calls this again and again during its loop. The first call taps Shift to start
    // the probe. Once the machine shows the menu, it records how many nudges that took and moves
    // the cursor to the tile. It asks for the drop 300 ms after the move and cancels if 3 seconds
    // pass from the start.
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL, DWORD) override
    {
        const ULONGLONG now = GetTickCount64();
        if (!started) {
            started = now;
            overlay.onShiftTap();
        }
        // Runs at most once, because `movedAt` is set after the move.
        if (!movedAt && impl.machine.menuShown) {
            nudgesBeforeMenu = impl.machine.nudgeCount;
            const POINT to = tile();
            SetCursorPos(to.x, to.y);
            movedAt = now;
        }
        if (movedAt && now - movedAt > 300) return DRAGDROP_S_DROP;
        if (now - started > 3000) return DRAGDROP_S_CANCEL;
        return S_OK;
    }

    int nudgesBeforeMenu = -1;

private:
    Overlay& overlay;
    Overlay::Impl& impl;
    std::function<POINT()> tile;
    ULONGLONG started = 0;
    ULONGLONG movedAt = 0;
};

void pressPrimaryButton(bool down)
{
    // Sent through SendInput so the button really reads as held; the probe would otherwise give up
    // on its first tick.
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    SendInput(1, &input, sizeof(input));
}

} // namespace

TEST_F(OverlayWindow, ARealDragFindsTheProbeAndDropsOnATile)
{
    FileDrop data({photo});
    ScriptedSource source(overlay, *impl, [this] {
        const POINTL p = slotCentre(2);
        return POINT{p.x, p.y};
    });
    pressPrimaryButton(true);
    DWORD effect = DROPEFFECT_NONE;
    // Only COPY and MOVE are allowed, which DragEnter logs as allowed effects 3.
    const HRESULT result = DoDragDrop(&data, &source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
    pressPrimaryButton(false);
    EXPECT_EQ(result, DRAGDROP_S_DROP);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].path, photo);
    // Slot 2 is the third target, the JPG with the smaller flag set.
    EXPECT_TRUE(dropped[0].target.smallerJpg);
    EXPECT_FALSE(IsWindowVisible(window));
    // Wine's drag loop finds a window shown under a still cursor by itself; Windows needs the nudges.
    RecordProperty("nudgesBeforeMenu", source.nudgesBeforeMenu);
    const std::vector<std::string> lines = newLogLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "DragEnter: photo.png (allowed effects 3)");
    EXPECT_EQ(lines[1].rfind("menu shown (after ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[lines.size() - 2], "Drop: on JPG Smaller 70% tile");
    EXPECT_EQ(lines.back(), "menu closed");
}
