/*
 * Decodes JPEG data into an ordinary bitmap and lets that bitmap do the measuring, drawing and
 * copying. LoadFromStream reads all the bytes, DecodeJpeg drives libjpeg over them, and a failure
 * comes back as a message that is thrown as EJPEG. Inside the decoder, libjpeg errors travel by
 * long jump, so exceptions start only after it has returned.
 */
#include "platform/graphics/JpegImage.h"

#include "platform/graphics/Bitmap.h"

#include <csetjmp>
#include <cstdio>
#include <string>

#include <jpeglib.h>

namespace {

// Base must stay the first member: libjpeg hands back a pointer to it, which OnJpegError casts to
// the whole struct.
struct ErrorManager {
    jpeg_error_mgr Base;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return, hence the jump. The message is formatted
// first, while info is still intact.
extern "C" void OnJpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->Message);
    std::longjmp(errors->Jump, 1);
}

// Drops warnings and trace output, which libjpeg would otherwise print to stderr.
extern "C" void OnJpegMessage(j_common_ptr, int) {}

// Decodes in a frame that owns no C++ objects, so the long jump out of libjpeg skips no
// destructor. Returns false with the library's message on failure.
bool DecodeJpeg(const unsigned char* data, unsigned long size, TBitmap& bitmap, char* message) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.Base);
    errors.Base.error_exit = OnJpegError;
    errors.Base.emit_message = OnJpegMessage;
    errors.Message[0] = '\0';
    // Returns 0 when first called and 1 after OnJpegError jumps back. It has to come before the
    // first libjpeg call that can fail.
    if (setjmp(errors.Jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.Message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
#ifdef JCS_EXTENSIONS
    // Set after jpeg_read_header, which chooses a default, and before decompression starts. Blue
    // comes first to match the bitmap's rows, so no swap is needed.
    info.out_color_space = JCS_EXT_BGR;
#else
    info.out_color_space = JCS_RGB;
#endif
    jpeg_start_decompress(&info);
    if (info.output_components != 3) {
        std::snprintf(message, JMSG_LENGTH_MAX, "Unsupported JPEG colour layout");
        jpeg_destroy_decompress(&info);
        return false;
    }
    bitmap.SetSize(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    while (info.output_scanline < info.output_height) {
        // jpeg_read_scanlines advances output_scanline, so each pass fetches the next row and
        // libjpeg writes straight into it.
        JSAMPROW row = bitmap.ScanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
#ifndef JCS_EXTENSIONS
        for (JDIMENSION x = 0; x < info.output_width; ++x)
            std::swap(row[3 * x], row[3 * x + 2]);
#endif
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

TJPEGImage::TJPEGImage() : FBitmap(std::make_unique<TBitmap>()) {}

TJPEGImage::~TJPEGImage() = default;

int TJPEGImage::Width() const {
    return FBitmap->Width();
}
int TJPEGImage::Height() const {
    return FBitmap->Height();
}

void TJPEGImage::Draw(TCanvas* canvas, const TRect& rect) const {
    FBitmap->Draw(canvas, rect);
}

// Another JPEG image is unwrapped to its decoded bitmap; any other source, nullptr included, goes
// to the bitmap's own Assign.
void TJPEGImage::Assign(const TGraphic* source) {
    if (source == this) return;
    if (const auto* jpeg = dynamic_cast<const TJPEGImage*>(source))
        FBitmap->Assign(jpeg->FBitmap.get());
    else
        FBitmap->Assign(source);
    // Draw goes through this bitmap, so a transparency flag taken over from the source must not
    // stay set.
    FBitmap->SetTransparent(false);
    Modified();
}

std::unique_ptr<TGraphic> TJPEGImage::Clone() const {
    auto copy = std::make_unique<TJPEGImage>();
    copy->FBitmap->Assign(FBitmap.get());
    return copy;
}

void TJPEGImage::LoadFromStream(TStream* stream) {
    if (!stream) throw EJPEG("No stream to load a JPEG image from");
    const std::string bytes = stream->ReadAll();
    if (bytes.empty()) throw EJPEG("JPEG image is empty");
    // Decoding into a local bitmap leaves the current picture untouched when the data turns out
    // bad.
    TBitmap decoded;
    char message[JMSG_LENGTH_MAX] = {};
    if (!DecodeJpeg(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), decoded,
                    message))
        throw EJPEG(std::string("JPEG error: ") + message);
    FBitmap->Assign(&decoded);
    Modified();
}
