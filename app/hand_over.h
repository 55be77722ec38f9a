#pragma once
// A worker's last step: giving its finished record to the UI thread by message.
#include <atomic>
#include <cstdint>
#include <memory>

namespace kestrove {

// post receives the raw pointer and reports whether the message went out. When it did,
// the record belongs to the receiver; when it did not (the window is gone during
// shut-down), nobody else will ever see the pointer, so it is freed here. The running
// count falls in both cases, before the record is freed.
template <class T, class Post>
void handOver(std::unique_ptr<T> record, Post&& post, std::atomic<int32_t>& running)
{
    if (post(record.get())) record.release();
    --running;
}

} // namespace kestrove
