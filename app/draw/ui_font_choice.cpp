/*
 * Asks available about each preferred family in order and returns at the first yes; Arial when
 * none is found.
 */
#include "app/draw/ui_font_choice.h"

namespace kestrove {

const wchar_t* chooseUiFontFamily(const std::function<bool(const wchar_t* family)>& available)
{
    static const wchar_t* const preferred[] = {L"Segoe UI Variable Text", L"Segoe UI", L"Tahoma"};
    for (const wchar_t* family : preferred)
        if (available(family)) return family;
    return L"Arial";
}

} // namespace kestrove
