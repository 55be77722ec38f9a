#include "core/wic_factory.h"

#include "core/wic_check.h"

namespace kestrove {
namespace {

// Spelled out: which class the SDK headers call CLSID_WICImagingFactory depends on
// their version and the target Windows version.
const CLSID factoryClassV1 = {0xCACAF262, 0x9370, 0x4615, {0xA1, 0x3B, 0x9F, 0x55, 0x39, 0xDA, 0x4C, 0x0A}};
const IID factoryInterface = {0xEC5EC8A9, 0xC395, 0x4314, {0x9C, 0x77, 0x54, 0xD7, 0xA9, 0x35, 0xFF, 0x70}};

} // namespace

HRESULT tryCreateWicFactory(ComPtr<IWICImagingFactory>& factory)
{
    return CoCreateInstance(factoryClassV1, nullptr, CLSCTX_INPROC_SERVER, factoryInterface, factory.putVoid());
}

ComPtr<IWICImagingFactory> createWicFactory()
{
    ComPtr<IWICImagingFactory> factory;
    checkHr(tryCreateWicFactory(factory), L"start imaging");
    return factory;
}

} // namespace kestrove
