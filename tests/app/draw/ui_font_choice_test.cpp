/*
 * Checks the UI font choice against a callback that reports whether a family is installed. The
 * families are asked about in a fixed order, the first installed one wins, and Arial is returned
 * when none of the others is installed, without the callback ever being asked about Arial.
 */
#include "app/draw/ui_font_choice.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace kestrove;

TEST(UiFontChoice, TakesTheFirstInstalledFamilyInItsOrder)
{
    struct Case {
        std::set<std::wstring> installed;
        std::wstring chosen;
    };
    const Case cases[] = {
        {{L"Segoe UI Variable Text", L"Segoe UI", L"Tahoma", L"Arial"}, L"Segoe UI Variable Text"},
        {{L"Segoe UI", L"Tahoma", L"Arial"}, L"Segoe UI"},
        {{L"Tahoma", L"Arial"}, L"Tahoma"},
        {{L"Segoe UI Variable Text", L"Tahoma"}, L"Segoe UI Variable Text"},
        {{L"Arial", L"Verdana"}, L"Arial"},
        // Arial is the answer even when the system claims not to have it.
        {{}, L"Arial"},
    };
    for (const Case& c : cases) {
        const wchar_t* family =
            chooseUiFontFamily([&](const wchar_t* name) { return c.installed.count(name) > 0; });
        EXPECT_EQ(family, c.chosen);
    }
}

// Families after the chosen one are never looked up.
TEST(UiFontChoice, AsksInOrderOfPreferenceAndStopsAtTheFirstFound)
{
    std::wstring asked;
    // Answering no to every family shows the order of the questions, and shows that Arial itself
    // is never looked up.
    chooseUiFontFamily([&](const wchar_t* name) {
        asked += std::wstring(name) + L";";
        return false;
    });
    EXPECT_EQ(asked, L"Segoe UI Variable Text;Segoe UI;Tahoma;");
    asked.clear();
    chooseUiFontFamily([&](const wchar_t* name) {
        asked += std::wstring(name) + L";";
        return std::wstring(name) == L"Segoe UI";
    });
    EXPECT_EQ(asked, L"Segoe UI Variable Text;Segoe UI;");
}
