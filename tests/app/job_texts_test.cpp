/*
 * Checks the wording of the toasts shown around a conversion. sourceKindOf sorts a file by its
 * extension, progressToast gives the neutral text shown while a job runs, resultToast turns a
 * ConversionResult into a success or error toast, and noWorkerToast covers a job that never
 * starts. Each test compares the kind, title, body and duration, where a duration of 0 leaves the
 * time to the toast's kind.
 */
#include "app/job_texts.h"

#include <gtest/gtest.h>

using namespace kestrove;

namespace {

// Builds a successful result; the notes default to empty, which adds nothing to the body.
ConversionResult saved(const wchar_t* savedPath, uint64_t newSize, uint64_t originalSize, const wchar_t* notes = L"")
{
    ConversionResult r;
    r.ok = true;
    r.savedPath = savedPath;
    r.newSize = newSize;
    r.originalSize = originalSize;
    r.notes = notes;
    return r;
}

// The cases read the second field as a request for a smaller JPG and the third as a resize
// percent, where 0 means no resize.
const Target smallerJpg{Format::jpg, true, 0};

} // namespace

TEST(JobTexts, SourceKinds)
{
    struct Case { const wchar_t* path; SourceKind kind; };
    // Only the file name's extension counts, in any letter case, so scan.PDF is a document, and a
    // folder named a.docx doesn't make README one; audio and pictures fall under other.
    const Case cases[] = {
        {L"C:\\a\\letter.docx", SourceKind::document}, {L"C:\\a\\scan.PDF", SourceKind::document},
        {L"C:\\a\\memo.rtf", SourceKind::document},   {L"C:\\a\\notes.txt", SourceKind::document},
        {L"C:\\a\\clip.mp4", SourceKind::video},       {L"C:\\a\\clip.avi", SourceKind::video},
        {L"C:\\a\\song.mp3", SourceKind::other},       {L"C:\\a\\photo.png", SourceKind::other},
        {L"C:\\a\\README", SourceKind::other},         {L"C:\\a\\data.xyz", SourceKind::other},
        {L"C:\\a.docx\\README", SourceKind::other},
    };
    for (const auto& c : cases) EXPECT_EQ(sourceKindOf(c.path), c.kind) << c.path;
}

TEST(JobTexts, ProgressToasts)
{
    struct Case { const wchar_t* path; Target target; const wchar_t* title; const wchar_t* body; };
    // A resize percent replaces the format in the title, a video going to MP3 is described as
    // extracting its sound, and documents get a second line about Word; Format::none shows a
    // question mark.
    const Case cases[] = {
        {L"C:\\p\\photo.jpg", smallerJpg, L"Converting to JPG\u2026", L"photo.jpg"},
        {L"C:\\p\\photo.png", {Format::webp, false, 0}, L"Converting to WebP\u2026", L"photo.png"},
        {L"C:\\p\\photo.png", {Format::png, false, 50}, L"Resizing to 50%\u2026", L"photo.png"},
        {L"C:\\p\\photo.heic", {Format::jpg, false, 25}, L"Resizing to 25%\u2026", L"photo.heic"},
        {L"C:\\p\\song.flac", {Format::mp3, false, 0}, L"Converting to MP3\u2026", L"song.flac"},
        {L"C:\\v\\clip.mp4", {Format::mp3, false, 0}, L"Extracting the sound as MP3\u2026", L"clip.mp4"},
        {L"C:\\d\\letter.docx", {Format::pdf, false, 0}, L"Converting to PDF\u2026",
         L"letter.docx\nMicrosoft Word is doing the conversion in the background."},
        {L"C:\\d\\scan.pdf", {Format::txt, false, 0}, L"Converting to TXT\u2026",
         L"scan.pdf\nMicrosoft Word is doing the conversion in the background."},
        {L"C:\\x\\odd", {Format::none, false, 0}, L"Converting to ?\u2026", L"odd"},
    };
    for (const auto& c : cases) {
        const ToastText t = progressToast(c.path, c.target);
        EXPECT_EQ(t.kind, ToastKind::neutral) << c.path;
        EXPECT_EQ(t.title, c.title) << c.path;
        EXPECT_EQ(t.body, c.body) << c.path;
        // 600000 ms keeps the progress toast up for ten minutes.
        EXPECT_EQ(t.durationMs, 600000u) << c.path;
    }
}

TEST(JobTexts, SavedToasts)
{
    struct Case {
        const wchar_t* source;
        Target target;
        ConversionResult result;
        const wchar_t* title;
        const wchar_t* body;
        uint32_t durationMs;
    };
    // Sizes under 1024 bytes print in B, then in KB rounded to a whole number (5000 gives 5 KB),
    // and in MB with one decimal (3000000 gives 2.9 MB, 1048576 gives 1.0 MB). The smaller-JPG
    // title needs a new size strictly below the original; otherwise the title names the quality.
    const Case cases[] = {
        {L"C:\\p\\photo.jpg", smallerJpg, saved(L"C:\\p\\photo compressed.jpg", 2048, 4096), L"Saved a smaller JPG",
         L"photo compressed.jpg saved beside the original.\n2 KB (original 4 KB).", 4500},
        // Not smaller: equal size included.
        {L"C:\\p\\photo.jpg", smallerJpg, saved(L"C:\\p\\photo compressed.jpg", 4096, 4096),
         L"Saved a 70% quality JPG", L"photo compressed.jpg saved beside the original.\n4 KB (original 4 KB).", 4500},
        {L"C:\\p\\photo.jpg", smallerJpg, saved(L"C:\\p\\photo compressed (2).jpg", 5000, 4096),
         L"Saved a 70% quality JPG", L"photo compressed (2).jpg saved beside the original.\n5 KB (original 4 KB).",
         4500},
        {L"C:\\p\\photo.png", {Format::png, false, 50}, saved(L"C:\\p\\photo 50%.png", 900, 3000000),
         L"Resized to 50%", L"photo 50%.png saved beside the original.\n900 B (original 2.9 MB).", 4500},
        {L"C:\\v\\clip.mp4", {Format::mp3, false, 0}, saved(L"C:\\v\\clip.mp3", 1024, 1048576), L"Sound saved as MP3",
         L"clip.mp3 saved beside the original.\n1 KB (original 1.0 MB).", 4500},
        {L"C:\\d\\letter.docx", {Format::pdf, false, 0}, saved(L"C:\\d\\letter.pdf", 10, 20), L"Converted to PDF",
         L"letter.pdf saved beside the original.\n10 B (original 20 B).", 4500},
        {L"C:\\p\\photo.webp", {Format::png, false, 0}, saved(L"C:\\p\\photo.png", 10, 20), L"Converted to PNG",
         L"photo.png saved beside the original.\n10 B (original 20 B).", 4500},
        // Remarks lengthen the toast so they can be read.
        {L"C:\\p\\photo.png", {Format::bmp, false, 0},
         saved(L"C:\\p\\photo.bmp", 10, 20, L"BMP has no room for the colour profile. It was left out."),
         L"Converted to BMP",
         L"photo.bmp saved beside the original.\n10 B (original 20 B). BMP has no room for the colour profile. It "
         L"was left out.",
         7000},
        // The smaller-JPG title wins over the resize title.
        {L"C:\\p\\photo.jpg", {Format::jpg, true, 50}, saved(L"C:\\p\\photo 50%.jpg", 1, 2), L"Saved a smaller JPG",
         L"photo 50%.jpg saved beside the original.\n1 B (original 2 B).", 4500},
    };
    for (const auto& c : cases) {
        const ToastText t = resultToast(c.source, c.target, c.result);
        EXPECT_EQ(t.kind, ToastKind::success) << c.source;
        EXPECT_EQ(t.title, c.title) << c.source;
        EXPECT_EQ(t.body, c.body) << c.source;
        EXPECT_EQ(t.durationMs, c.durationMs) << c.source;
    }
}

TEST(JobTexts, FailureToastNamesTheSourceAndKeepsTheSentence)
{
    // The error sentence becomes the whole body unchanged, the notes and sizes are left out, and
    // the title names the source file.
    ConversionResult failed;
    failed.error = L"This file isn't a picture Kestrove can read.";
    failed.notes = L"ignored";
    failed.originalSize = 12;
    const ToastText t = resultToast(L"C:\\p\\broken.png", {Format::jpg, false, 0}, failed);
    EXPECT_EQ(t.kind, ToastKind::error);
    EXPECT_EQ(t.title, L"Couldn't convert broken.png");
    EXPECT_EQ(t.body, L"This file isn't a picture Kestrove can read.");
    EXPECT_EQ(t.durationMs, 0u); // the error toast's own 9 s

    // With no worker thread there is no file to name, so the title stays generic.
    const ToastText none = noWorkerToast();
    EXPECT_EQ(none.kind, ToastKind::error);
    EXPECT_EQ(none.title, L"Couldn't start the conversion");
    EXPECT_EQ(none.body, L"Windows could not create a worker thread.");
    EXPECT_EQ(none.durationMs, 0u);
}
