// The picker editor in the real Home window: edits reach the settings file 400 ms after
// the last one, at once when the window is closed, and not at all when the program quits
// first; a row dragged with the mouse reorders the list and the live preview follows; a
// drag that loses the pointer ends without a drop.
#include <windows.h>
#include "app/draw/gdiplus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings.h"
#include "core/settings_file.h"
#include "core/settings_test_text.h"
#include "home/home.h"
#include "home/home_page_layout.h"
#include "home/home_state.h"
#include "home/picker_editor.h"
#include "home_test_support.h"
#include "support/temp_folder.h"

using namespace kestrove;
using namespace kestrove::testing;

namespace {

const kestrove::testing::GdiplusSession gdiplus;

const wchar_t* const jpgDefault =
    L"smaller JPG, PNG, WebP, AVIF, PDF, TIFF, BMP, GIF, ICO, JPG 50 %, JPG 25 %";

// Runs the window's messages (timers, paints, input) for a while.
void pump(DWORD milliseconds)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(5);
    } while (GetTickCount64() < end);
}

// Runs only the window's timers: painting the page takes far longer under the test
// machine's GDI+ than on Windows and would blur the timings being checked.
void pumpTimers(DWORD milliseconds)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(2);
    } while (GetTickCount64() < end);
}

std::string savedFile()
{
    const std::wstring path = settingsPath();
    if (!exists(path)) return "(none)";
    const std::vector<uint8_t> bytes = readFile(path);
    return {bytes.begin(), bytes.end()};
}

LPARAM at(float x, float y)
{
    return MAKELPARAM(static_cast<int>(x), static_cast<int>(y));
}

class EditorWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        DeleteFileW(settingsPath().c_str());
        settings() = Settings{};
        HomeWindowState& home = homeState();
        home.page = HomePage::Home;
        home.selectedChip = 1; // JPG: eleven rows
        showHome(GetModuleHandleW(nullptr), HomeHooks{});
        window = homeWindow();
        ASSERT_NE(window, nullptr);
        // One paint places the rows; the tests dispatch what they need after that, since
        // each paint takes long under the test machine's GDI+.
        UpdateWindow(window);
    }

    void TearDown() override
    {
        if (homeWindow()) DestroyWindow(homeWindow());
        pumpTimers(20);
        DeleteFileW(settingsPath().c_str());
    }

    // The page as the window laid it out at its last paint.
    HomePageLayout layout() const
    {
        RECT client{};
        GetClientRect(window, &client);
        return homePageLayout(static_cast<float>(client.right), static_cast<float>(client.bottom), homeState().scale,
                              settings().tilesFor(selectedSourceFormat()).size(), RowDrag{});
    }

    void click(float x, float y)
    {
        SendMessageW(window, WM_MOUSEMOVE, 0, at(x, y));
        SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at(x, y));
        SendMessageW(window, WM_LBUTTONUP, 0, at(x, y));
    }

    void clickCheckbox(int32_t row)
    {
        const HitBox box = layout().rows[static_cast<size_t>(row)].checkbox;
        click(box.X + box.Width / 2, box.Y + box.Height / 2);
    }

    HWND window = nullptr;
};

} // namespace

TEST_F(EditorWindow, SaveFollowsTheLastEditBy400Ms)
{
    clickCheckbox(0);
    EXPECT_EQ(describe(settings().tilesFor(Format::jpg)),
              L"-smaller JPG, PNG, WebP, AVIF, PDF, TIFF, BMP, GIF, ICO, JPG 50 %, JPG 25 %");
    pumpTimers(250);
    const HitBox down = layout().rows[1].down;
    click(down.X + down.Width / 2, down.Y + down.Height / 2);
    const ULONGLONG secondEdit = GetTickCount64();
    pumpTimers(250);
    // 500 ms after the first edit, 250 ms after the second: the timer started again. A
    // machine too loaded to read the file within the 400 ms can't show that, so the check
    // counts only when the read came in time.
    const std::string early = savedFile();
    if (GetTickCount64() - secondEdit < 380) {
        EXPECT_EQ(early, "(none)");
    }
    pumpTimers(300);
    EXPECT_EQ(savedFile(), "# Kestrove settings\npaused=0\ntiles.jpg=-jpg70,webp,png,avif,pdf,tiff,bmp,gif,ico,resize50,resize25\n");
}

TEST_F(EditorWindow, ResetOrderAndShowAllAreSavedToo)
{
    settings() = parseSettings(L"tiles.jpg=-png,ico\ntiles.mp3=wav");
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    const HomePageLayout l = layout();
    click(l.showAll.X + 5, l.showAll.Y + 5);
    pump(600);
    EXPECT_EQ(savedFile(), "# Kestrove settings\npaused=0\ntiles.jpg=png,ico,jpg70,webp,avif,pdf,tiff,bmp,gif,resize50,resize25\n"
                           "tiles.mp3=wav\n");
    click(l.resetOrder.X + 5, l.resetOrder.Y + 5);
    pump(600);
    EXPECT_EQ(savedFile(), "# Kestrove settings\npaused=0\ntiles.mp3=wav\n");
    EXPECT_EQ(describe(settings().tilesFor(Format::jpg)), jpgDefault);
}

TEST_F(EditorWindow, QuitBeforeTheSaveKeepsTheEditInMemoryOnly)
{
    clickCheckbox(3);
    // "Quit Kestrove" destroys the window directly: no close, no save.
    DestroyWindow(homeWindow());
    pump(700);
    EXPECT_EQ(savedFile(), "(none)");
    EXPECT_EQ(settings().tiles.count(L"jpg"), 1u);
}

TEST_F(EditorWindow, ClosingSavesAtOnce)
{
    clickCheckbox(3);
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(homeWindow(), nullptr);
    EXPECT_EQ(savedFile(), "# Kestrove settings\npaused=0\ntiles.jpg=jpg70,png,webp,-avif,pdf,tiff,bmp,gif,ico,resize50,resize25\n");
}

TEST_F(EditorWindow, ChipsSelectTheKindAndStaleRowsAreIgnored)
{
    const HomePageLayout l = layout();
    // A press on a chip and then, before any paint, on the last row of the JPG list: the
    // PDF list has no such row, so the press does nothing.
    const EditorRow last = l.rows.back();
    click(l.chips[9].X + 5, l.chips[9].Y + 5);
    EXPECT_EQ(selectedSourceFormat(), Format::pdf);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at(last.checkbox.X + 4, last.centreY));
    SendMessageW(window, WM_LBUTTONUP, 0, at(last.checkbox.X + 4, last.centreY));
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at(l.listLeft + 90, last.centreY));
    EXPECT_EQ(homeState().draggedRow, -1);
    SendMessageW(window, WM_LBUTTONUP, 0, at(l.listLeft + 90, last.centreY));
    EXPECT_TRUE(settings().tiles.empty());
    pump(600);
    EXPECT_EQ(savedFile(), "(none)");
}

TEST_F(EditorWindow, LostCaptureEndsTheDragWithoutADrop)
{
    const HomePageLayout l = layout();
    const float x = l.listLeft + 90 * l.scale;
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at(x, l.rows[2].centreY));
    ASSERT_EQ(homeState().draggedRow, 2);
    EXPECT_EQ(GetCapture(), window);
    SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, at(x, l.rows[6].centreY));
    EXPECT_EQ(homeState().dropRow, 6);

    // Another window of the program takes the pointer.
    HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    SetCapture(other);
    EXPECT_EQ(homeState().draggedRow, -1);
    ReleaseCapture();
    DestroyWindow(other);

    SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, at(x, l.rows[8].centreY));
    SendMessageW(window, WM_LBUTTONUP, 0, at(x, l.rows[8].centreY));
    EXPECT_TRUE(settings().tiles.empty());
    EXPECT_EQ(describe(settings().tilesFor(Format::jpg)), jpgDefault);
}

TEST_F(EditorWindow, RowDraggedWithTheMouseReordersTheListAndThePreview)
{
    SetForegroundWindow(window);
    pump(100);
    const HomePageLayout l = layout();
    auto screen = [this](float x, float y) {
        POINT point{static_cast<LONG>(x), static_cast<LONG>(y)};
        ClientToScreen(window, &point);
        return point;
    };
    auto button = [](DWORD flags) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = flags;
        SendInput(1, &input, sizeof input);
    };
    const float x = l.listLeft + 90 * l.scale;
    const POINT start = screen(x, l.rows[0].centreY);
    SetCursorPos(start.x, start.y);
    pump(50);
    button(MOUSEEVENTF_LEFTDOWN);
    pump(80);
    ASSERT_EQ(homeState().draggedRow, 0);
    // Over three other rows.
    for (size_t row = 1; row < 3; ++row) {
        const POINT step = screen(x, l.rows[row].centreY);
        SetCursorPos(step.x, step.y);
        pump(15);
        EXPECT_EQ(homeState().dropRow, static_cast<int32_t>(row));
    }
    const POINT end = screen(x, l.rows[3].centreY);
    SetCursorPos(end.x, end.y);
    pump(50);
    EXPECT_EQ(homeState().dropRow, 3);
    button(MOUSEEVENTF_LEFTUP);
    pump(100);
    EXPECT_EQ(homeState().draggedRow, -1);
    EXPECT_EQ(describe(settings().tilesFor(Format::jpg)),
              L"PNG, WebP, AVIF, smaller JPG, PDF, TIFF, BMP, GIF, ICO, JPG 50 %, JPG 25 %");

    // The preview, repainted since, offers the tiles in the new order.
    const std::vector<Target>& targets = homeState().preview.targets;
    ASSERT_EQ(targets.size(), 11u);
    EXPECT_EQ(targets[0].format, Format::png);
    EXPECT_EQ(targets[3].format, Format::jpg);
    EXPECT_TRUE(targets[3].smallerJpg);
    pump(500);
    EXPECT_EQ(savedFile(), "# Kestrove settings\npaused=0\ntiles.jpg=png,webp,avif,jpg70,pdf,tiff,bmp,gif,ico,resize50,resize25\n");
}
