/*
 * Writes conversion results beside their source without ever replacing a file. saveOutput writes
 * the bytes in chunks to a uniquely named temporary file in the source's folder, flushes and
 * closes it, and then commitOutput renames it to the first free output name. On a failure,
 * failAndDelete deletes the temporary file and throws windowsFailure with the Windows error code.
 * tempCounter is shared by all threads, so two names made by this process in the same tick still
 * differ.
 */
#include "core/output_files.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

#include "core/failure.h"
#include "core/output_names.h"
#include "core/paths.h"
#include "core/win_handle.h"

namespace kestrove {
namespace {

std::atomic<int32_t> tempCounter{0};

// WriteFile takes a DWORD count; writing at most 1 MiB per call keeps each count small whatever
// the vector's size.
constexpr DWORD maxWriteChunk = 1048576;
// Together with retryDelayMs: 15 retries 100 ms apart, about 1.5 s, while another program holds
// the file open.
constexpr int lockedRetries = 15;
constexpr DWORD retryDelayMs = 100;

[[noreturn]] void failAndDelete(const std::wstring& tempLongPath, DWORD code)
{
    deleteWithRetries(tempLongPath);
    throw windowsFailure(code);
}

} // namespace

std::wstring tempPathFor(const std::wstring& sourcePath)
{
    // The process id, tick count and counter together make the name unique; if one exists anyway,
    // CREATE_NEW in saveOutput fails instead of reusing it.
    int32_t counter = ++tempCounter;
    return folderOf(sourcePath) + L".kestrove-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(GetTickCount()) + L"-" + std::to_wstring(counter) + L".tmp";
}

std::wstring saveOutput(const std::wstring& sourcePath, const std::wstring& suffix,
                        const std::wstring& extension, const std::vector<uint8_t>& bytes)
{
    // The name is built from the source path as given; only the form handed to Windows is turned
    // long.
    const std::wstring temp = longPath(tempPathFor(sourcePath));
    UniqueHandle file(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) throw windowsFailure(GetLastError());

    size_t offset = 0;
    while (offset < bytes.size()) {
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - offset, maxWriteChunk));
        DWORD written = 0;
        DWORD error = WriteFile(file.get(), bytes.data() + offset, chunk, &written, nullptr)
                          ? 0 : GetLastError();
        // Nothing written and no error would loop for ever: that is a full disk.
        if (error == 0 && written == 0) error = ERROR_DISK_FULL;
        if (error != 0) {
            // The handle is closed before the delete, because a file opened without sharing can't
            // be deleted while it is open.
            file.reset();
            failAndDelete(temp, error);
        }
        // offset grows by what WriteFile reports, so a short write is followed by another call for
        // the rest.
        offset += written;
    }

    DWORD error = 0;
    // A flush error takes precedence over a close error, but the close happens either way.
    if (!FlushFileBuffers(file.get())) error = GetLastError();
    if (!file.close() && error == 0) error = GetLastError();
    if (error != 0) failAndDelete(temp, error);

    return commitOutput(temp, sourcePath, suffix, extension);
}

std::wstring commitOutput(const std::wstring& tempLongPath, const std::wstring& sourcePath,
                          const std::wstring& suffix, const std::wstring& extension)
{
    int retriesLeft = lockedRetries;
    // Names are tried from 1 (no number) up to maxCollisionNumber; the existence check and the
    // non-replacing move both skip a name that is taken.
    for (int n = 1; n <= maxCollisionNumber; ++n) {
        const std::wstring candidate = outputCandidate(sourcePath, suffix, extension, n);
        const std::wstring candidateLong = longPath(candidate);
        for (;;) {
            // A folder of that name counts as taken too.
            if (GetFileAttributesW(candidateLong.c_str()) != INVALID_FILE_ATTRIBUTES) break;
            // Without MOVEFILE_REPLACE_EXISTING the move claims the name or fails.
            if (MoveFileExW(tempLongPath.c_str(), candidateLong.c_str(), MOVEFILE_WRITE_THROUGH))
                return candidate;
            DWORD error = GetLastError();
            // A failed move that reports no error code is treated as a taken name.
            if (error == 0) error = ERROR_ALREADY_EXISTS;
            // Sharing and access errors draw on one budget for all candidates, so there are at
            // most 15 waits in total; the next name is never tried while the current one is
            // locked.
            if (error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED) {
                if (retriesLeft == 0) failAndDelete(tempLongPath, error);
                --retriesLeft;
                Sleep(retryDelayMs);
                continue;
            }
            if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) break;
            failAndDelete(tempLongPath, error);
        }
    }
    // Every name is taken, so the temporary file is deleted and the call throws; failAndDelete
    // never returns.
    failAndDelete(tempLongPath, ERROR_ALREADY_EXISTS);
}

void deleteWithRetries(const std::wstring& longPath)
{
    for (int attempt = 0; attempt < lockedRetries; ++attempt) {
        // A missing file counts as deleted; after the last attempt the file stays where it is.
        if (DeleteFileW(longPath.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND) return;
        Sleep(retryDelayMs);
    }
}

} // namespace kestrove
