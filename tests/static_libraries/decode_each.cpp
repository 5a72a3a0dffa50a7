// Links the statically built picture libraries (pixelsieve_jpeg,
// pixelsieve_gif, pixelsieve_webp) into one program and decodes a one-pixel
// picture with each: the libraries are whole, their headers agree with their
// code, and on Windows the .exe still needs nothing beyond the system's DLLs.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <gif_lib.h>
#include <webp/decode.h>
#include <webp/demux.h>

#include "red_pixels.h"

namespace {

// Decodes a red one-pixel picture with libjpeg-turbo, giflib and libwebp in turn and passes each
// result to check, which prints a line and counts what is not red in this variable. main runs all
// the decoders even after one has failed, so a single run reports on each library, and turns the
// count into the exit code. Lossless pictures must match exactly, while lossy ones have a
// tolerance.
int failures = 0;

// The pixel must be red, give or take what lossy compression changes.
void check(const char* what, bool decoded, int r, int g, int b, int tolerance) {
  // With a tolerance of 8, red may be 247 to 255 and the others 0 to 8. A picture that was not
  // decoded is never red, whatever values came with it.
  const bool red = decoded && std::abs(r - 255) <= tolerance && g <= tolerance && b <= tolerance;
  if (decoded) {
    std::printf("%-22s %s (%d, %d, %d)\n", what, red ? "red" : "NOT RED", r, g, b);
  } else {
    std::printf("%-22s NOT DECODED\n", what);
  }
  if (!red) ++failures;
}

// manager must stay the first member: libjpeg hands back only a pointer to it, and jpegErrorExit
// casts that to the whole struct to reach back.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf back;
};

// libjpeg requires that error_exit does not return. The default one ends the program; this one
// prints the message and jumps back to decodeJpeg, so the other libraries still get their turn.
void jpegErrorExit(j_common_ptr info) {
  char message[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, message);
  std::fprintf(stderr, "libjpeg: %s\n", message);
  std::longjmp(reinterpret_cast<JpegError*>(info->err)->back, 1);
}

void decodeJpeg() {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  // Set after jpeg_std_error, which fills in the whole manager and would put its own handler back.
  error.manager.error_exit = jpegErrorExit;
  JSAMPLE pixel[3] = {0, 0, 0};
  bool decoded = false;
  if (setjmp(error.back) == 0) {
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, kRedJpeg, sizeof kRedJpeg);
    jpeg_read_header(&info, TRUE);
    // The output format has to be chosen between reading the header and starting the
    // decompression.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    JSAMPROW row = pixel;
    // The size is checked before the row is read, because pixel has room for one RGB pixel only.
    decoded = info.output_width == 1 && info.output_height == 1 && info.output_components == 3 &&
              jpeg_read_scanlines(&info, &row, 1) == 1;
    jpeg_finish_decompress(&info);
  }
  jpeg_destroy_decompress(&info);
  check("JPEG (libjpeg-turbo)", decoded, pixel[0], pixel[1], pixel[2], 8);
}

struct Reader {
  const unsigned char* data;
  size_t size;
  size_t offset;
};

// The read callback for giflib: copies at most what is left and returns that number. With 10 bytes
// left and 20 wanted it returns 10, which giflib takes as a failed read.
int readGif(GifFileType* file, GifByteType* to, int wanted) {
  auto* reader = static_cast<Reader*>(file->UserData);
  size_t count = reader->size - reader->offset;
  if (count > static_cast<size_t>(wanted)) count = static_cast<size_t>(wanted);
  std::memcpy(to, reader->data + reader->offset, count);
  reader->offset += count;
  return static_cast<int>(count);
}

void decodeGif() {
  Reader reader{kRedGif, sizeof kRedGif, 0};
  int error = 0;
  GifFileType* file = DGifOpen(&reader, readGif, &error);
  bool decoded = false;
  GifColorType colour{0, 0, 0};
  if (file != nullptr && DGifSlurp(file) == GIF_OK && file->ImageCount == 1 && file->SWidth == 1 &&
      file->SHeight == 1) {
    const SavedImage& image = file->SavedImages[0];
    // An image's own colour map takes precedence over the one for the whole file.
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : file->SColorMap;
    const int index = image.RasterBits[0];
    if (map != nullptr && index < map->ColorCount) {
      colour = map->Colors[index];
      decoded = true;
    }
  } else {
    // Without a file object the reason is in error; once the file is open, giflib keeps it in the
    // file object.
    std::fprintf(stderr, "giflib: %s\n", GifErrorString(file != nullptr ? file->Error : error));
  }
  if (file != nullptr) DGifCloseFile(file, &error);
  check("GIF (giflib)", decoded, colour.Red, colour.Green, colour.Blue, 0);
}

void decodeWebp(const char* what, const unsigned char* data, size_t size, int tolerance) {
  int width = 0;
  int height = 0;
  uint8_t* rgba = WebPDecodeRGBA(data, size, &width, &height);
  const bool decoded = rgba != nullptr && width == 1 && height == 1;
  // The pixels are read only when decoded is true, so a null pointer is never followed.
  check(what, decoded, decoded ? rgba[0] : 0, decoded ? rgba[1] : 0, decoded ? rgba[2] : 0, tolerance);
  WebPFree(rgba);
}

// The demux library: the file's frames, and the animation decoder that
// composes them.
void demuxWebp() {
  const WebPData data{kRedWebpLossy, sizeof kRedWebpLossy};
  WebPDemuxer* demuxer = WebPDemux(&data);
  bool found = false;
  int r = 0, g = 0, b = 0;
  if (demuxer != nullptr && WebPDemuxGetI(demuxer, WEBP_FF_FRAME_COUNT) == 1) {
    WebPIterator frame;
    // WebP frames are counted from 1; 0 would mean the last frame.
    if (WebPDemuxGetFrame(demuxer, 1, &frame)) {
      uint8_t* rgba = WebPDecodeRGBA(frame.fragment.bytes, frame.fragment.size, nullptr, nullptr);
      if (rgba != nullptr) {
        found = true;
        r = rgba[0];
        g = rgba[1];
        b = rgba[2];
      }
      WebPFree(rgba);
      WebPDemuxReleaseIterator(&frame);
    }
  }
  WebPDemuxDelete(demuxer);
  check("WebP frame (demux)", found, r, g, b, 16);

  const WebPData lossless{kRedWebpLossless, sizeof kRedWebpLossless};
  WebPAnimDecoderOptions options;
  WebPAnimDecoderOptionsInit(&options);
  options.color_mode = MODE_RGBA;
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&lossless, &options);
  uint8_t* pixels = nullptr;
  int timestamp = 0;
  // The pixels belong to the decoder, so they are checked before it is deleted and are not freed
  // here.
  const bool composed = decoder != nullptr && WebPAnimDecoderGetNext(decoder, &pixels, &timestamp);
  check("WebP animation decoder", composed, composed ? pixels[0] : 0, composed ? pixels[1] : 0,
        composed ? pixels[2] : 0, 0);
  WebPAnimDecoderDelete(decoder);
}

}  // namespace

int main() {
  decodeJpeg();
  decodeGif();
  decodeWebp("WebP lossless", kRedWebpLossless, sizeof kRedWebpLossless, 0);
  decodeWebp("WebP lossy", kRedWebpLossy, sizeof kRedWebpLossy, 16);
  demuxWebp();
  std::printf("libjpeg-turbo %d, giflib %d.%d.%d, libwebp %06x (demux %06x)\n", LIBJPEG_TURBO_VERSION_NUMBER,
              GIFLIB_MAJOR, GIFLIB_MINOR, GIFLIB_RELEASE, WebPGetDecoderVersion(), WebPGetDemuxVersion());
  return failures == 0 ? 0 : 1;
}
