#pragma once
// GDI+ started once for a whole test program, as the tray program starts it.
#include <windows.h>
#include "app/gdiplus.h"

#include <gtest/gtest.h>

namespace kestrove::testing {

class GdiplusSession : public ::testing::Environment {
public:
    void SetUp() override
    {
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::GdiplusStartup(&token_, &input, nullptr), Gdiplus::Ok);
    }
    void TearDown() override { Gdiplus::GdiplusShutdown(token_); }

private:
    ULONG_PTR token_ = 0;
};

} // namespace kestrove::testing
