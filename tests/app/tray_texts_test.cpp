/*
 * Checks the pure text choices behind the tray icon: the start and pause toasts, the tooltip, the
 * menu lines and the licences file path. Each test calls one chooser with fixed inputs and
 * compares every returned string, flag and id with literal expectations. Any change to wording,
 * ids or menu order therefore fails here first.
 */
#include "app/tray_texts.h"

#include <gtest/gtest.h>

using namespace kestrove;

namespace {

// Builds Settings with a welcome text that tests can recognise and tell apart from the default
// one, so they can see which toasts pass it through; only the pause flag varies.
Settings withPause(bool paused)
{
    Settings settings;
    settings.welcomeText = L"Hello from the settings.";
    settings.paused = paused;
    return settings;
}

} // namespace

TEST(StartToast, ElevationWinsOverThePauseFlag)
{
    // Both pause states are tried to show that the elevated warning is chosen whatever the pause
    // flag says.
    for (bool paused : {false, true}) {
        const StartToast toast = chooseStartToast(true, withPause(paused));
        EXPECT_TRUE(toast.elevated);
        EXPECT_EQ(toast.title, L"Running as administrator");
        EXPECT_EQ(toast.body, L"Windows may block drops from Explorer. Exit, then start Kestrove normally.");
    }
}

TEST(StartToast, NotElevatedGreetsWithTheWelcomeText)
{
    // Only the title follows the pause flag; the body is the welcome text in both states.
    const StartToast ready = chooseStartToast(false, withPause(false));
    EXPECT_FALSE(ready.elevated);
    EXPECT_EQ(ready.title, L"Kestrove is ready");
    EXPECT_EQ(ready.body, L"Hello from the settings.");

    const StartToast paused = chooseStartToast(false, withPause(true));
    EXPECT_FALSE(paused.elevated);
    EXPECT_EQ(paused.title, L"Kestrove is paused");
    EXPECT_EQ(paused.body, L"Hello from the settings.");
}

TEST(StartToast, DefaultSettingsGreetWithTheDefaultWelcome)
{
    // A default-constructed Settings carries a built-in welcome text, and the ready toast shows it
    // unchanged.
    EXPECT_EQ(chooseStartToast(false, Settings{}).body,
              L"Welcome to Kestrove, a file converter software developed by Ruvi.");
}

TEST(PauseToast, SaysWhatTheShortcutHasBecome)
{
    const PauseToast paused = choosePauseToast(withPause(true));
    EXPECT_EQ(paused.title, L"Shift shortcut paused");
    EXPECT_EQ(paused.body, L"Drags work as usual. Resume from the tray icon.");
    // When the shortcut is on, the body falls back to the welcome text rather than a fixed hint.
    const PauseToast on = choosePauseToast(withPause(false));
    EXPECT_EQ(on.title, L"Shift shortcut on");
    EXPECT_EQ(on.body, L"Hello from the settings.");
}

TEST(TrayTip, FollowsThePauseFlag)
{
    EXPECT_EQ(trayTipText(false), L"Kestrove");
    EXPECT_EQ(trayTipText(true), L"Kestrove (Shift shortcut paused)");
}

TEST(TrayMenu, LinesInOrder)
{
    using Kind = TrayMenuItem::Kind;
    // With both flags false, nothing is checked and the pause line offers to pause. The title and
    // separator lines carry id 0, so only command lines have usable ids.
    const std::vector<TrayMenuItem> items = trayMenuItems(false, false);
    struct Expected {
        Kind kind;
        unsigned id;
        const wchar_t* text;
    };
    const Expected expected[] = {
        {Kind::title, 0, L"Kestrove  1.0.2"},
        {Kind::separator, 0, L""},
        {Kind::command, 105, L"Open Kestrove settings"},
        {Kind::command, 100, L"Pause Shift shortcut"},
        {Kind::command, 101, L"Start with Windows"},
        {Kind::separator, 0, L""},
        {Kind::command, 102, L"Open log folder"},
        {Kind::command, 103, L"Open-source licences"},
        {Kind::separator, 0, L""},
        {Kind::command, 104, L"Quit Kestrove"},
    };
    // The size is asserted first so the indexed loop below never reads past either array.
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].kind, expected[i].kind);
        EXPECT_EQ(items[i].id, expected[i].id);
        EXPECT_EQ(items[i].text, expected[i].text);
        EXPECT_FALSE(items[i].checked);
    }
}

TEST(TrayMenu, PauseTextAndCheckMarkFollowTheState)
{
    const std::vector<TrayMenuItem> items = trayMenuItems(true, true);
    // Indices 3 and 4 rely on the order fixed by the previous test. With both flags true, the
    // pause line switches to its resume wording and only the startup line at index 4 is checked.
    EXPECT_EQ(items[3].text, L"Resume Shift shortcut");
    EXPECT_TRUE(items[4].checked);
    for (size_t i = 0; i < items.size(); ++i) {
        if (i != 4) {
            EXPECT_FALSE(items[i].checked) << i;
        }
    }
}

TEST(LicencesPath, BesideTheProgram)
{
    struct Case {
        const wchar_t* quoted;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"\"C:\\Program Files\\Kestrove\\kestrove.exe\"", L"C:\\Program Files\\Kestrove\\THIRD-PARTY-NOTICES.txt"},
        {L"\"\\\\server\\share\\kestrove.exe\"", L"\\\\server\\share\\THIRD-PARTY-NOTICES.txt"},
        {L"\"Z:/build/dist/kestrove.exe\"", L"Z:/build/dist/THIRD-PARTY-NOTICES.txt"},
        // No folder in the path: the name alone, as the shell resolves it.
        {L"\"kestrove.exe\"", L"THIRD-PARTY-NOTICES.txt"},
        // The program's path isn't known: nothing to open, and nothing fails.
        {L"", L""},
        {L"\"\"", L""},
    };
    // Going by the expectations, the quotes are dropped and the file name after the last slash or
    // backslash is replaced with the notices file. Drive paths, network shares and forward slashes
    // all keep their folder unchanged.
    for (const Case& c : cases) EXPECT_EQ(licencesPath(c.quoted), c.expected) << c.quoted;
}
