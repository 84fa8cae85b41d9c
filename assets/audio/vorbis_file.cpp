/*
 * Encodes interleaved float samples as an Ogg Vorbis file. Samples pass through three stages:
 * libvorbis gathers them into analysis blocks, each block becomes packets, and libogg packs those
 * into pages that go to the file. The calls must keep their order: headers first, then the sound
 * in pieces, then one empty piece that ends the stream. The fixed serial number leaves nothing
 * random in the output.
 */
#include "assets/audio/vorbis_file.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace felohop::audio {
namespace {

// Any number will do, as long as it is always the same one (libogg's own
// examples take a random one).
constexpr int kSerialNumber = 1;
// Frames handed to the encoder at a time.
constexpr long kBlock = 4096;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The encoder's state, cleared in the reverse order of its making.
class Encoder {
 public:
  Encoder(int channels, int rate, float quality) {
    vorbis_info_init(&info_);
    // The destructor does not run when a constructor throws, so info_ has to be cleared here by
    // hand.
    if (vorbis_encode_init_vbr(&info_, channels, rate, quality) != 0) {
      vorbis_info_clear(&info_);
      throw std::runtime_error("the Vorbis encoder takes no " + std::to_string(channels) +
                               " channels at " + std::to_string(rate) + " Hz");
    }
    vorbis_comment_init(&comment_);
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, kSerialNumber);
  }
  ~Encoder() {
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  // A copy would share the libraries' memory and clear it a second time.
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  // The three header packets, each on a page of its own as the format asks.
  void WriteHeaders(std::FILE* out) {
    ogg_packet identification;
    ogg_packet comments;
    ogg_packet codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
    // A decoder expects the headers in this order, before any sound.
    ogg_stream_packetin(&stream_, &identification);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    // Flushing forces out pages that are not yet full, so the sound starts on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) WritePage(out, page);
  }

  // Frames of interleaved samples; none at the end of the sound.
  void Encode(std::FILE* out, const float* samples, long frames, int channels) {
    if (frames > 0) {
      // libvorbis lends one array per channel, so the interleaved samples are split up while being
      // copied in.
      float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(frames));
      for (long i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) buffer[c][i] = samples[i * channels + c];
    }
    // A count of 0 tells libvorbis that the sound has ended, which is why this runs even when
    // nothing was copied.
    vorbis_analysis_wrote(&dsp_, static_cast<int>(frames));
    // One call may complete no block or several, as libvorbis holds samples back until a block is
    // full.
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
        ogg_stream_packetin(&stream_, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&stream_, &page) != 0) WritePage(out, page);
      }
    }
  }

 private:
  static void WritePage(std::FILE* out, const ogg_page& page) {
    std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), out);
    std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), out);
  }

  vorbis_info info_{};
  vorbis_comment comment_{};
  vorbis_dsp_state dsp_{};
  vorbis_block block_{};
  ogg_stream_state stream_{};
};

}  // namespace

void WriteVorbisFile(const std::string& path, const SoundFileInfo& sound, float quality) {
  std::unique_ptr<std::FILE, FileCloser> out(std::fopen(path.c_str(), "wb"));
  if (!out) throw std::runtime_error(path + ": cannot be written");
  Encoder encoder(sound.channels, sound.rate, quality);
  encoder.WriteHeaders(out.get());
  // The last piece may be shorter: 10000 frames go in as 4096, 4096 and 1808.
  for (long frame = 0; frame < sound.frames; frame += kBlock) {
    const long frames = std::min(kBlock, sound.frames - frame);
    encoder.Encode(out.get(), sound.samples.data() + frame * sound.channels, frames,
                   sound.channels);
  }
  // Without this the samples still held in the encoder would be lost and the last page would not
  // be marked as the end.
  encoder.Encode(out.get(), nullptr, 0, sound.channels);
  // WritePage does not look at its results. The stream remembers a failed write, and flushing
  // first brings out errors from bytes still in the buffer.
  if (std::fflush(out.get()) != 0 || std::ferror(out.get()))
    throw std::runtime_error(path + ": cannot be written");
}

}  // namespace felohop::audio
