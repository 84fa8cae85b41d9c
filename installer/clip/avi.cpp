#include "installer/clip/avi.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "installer/clip/rle8.h"

namespace felohop::installer::clip {
namespace {

constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kAvifHasIndex = 0x10;
constexpr std::uint32_t kAviifKeyframe = 0x10;
constexpr std::size_t kAvihSize = 56;
constexpr std::size_t kStrhSize = 56;
constexpr std::size_t kBitmapInfoHeaderSize = 40;
// Bounds for a frame that the reader accepts, far above any dialog clip but
// low enough that a damaged header cannot ask for gigabytes.
constexpr int kMaxSide = 4096;

class ByteWriter {
 public:
  void U8(std::uint8_t v) { bytes_.push_back(v); }
  void U16(std::uint32_t v) {
    U8(v & 0xFF);
    U8((v >> 8) & 0xFF);
  }
  void U32(std::uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }
  void FourCc(std::string_view id) {
    for (char c : id) U8(static_cast<std::uint8_t>(c));
  }
  void Bytes(std::span<const std::uint8_t> data) {
    bytes_.insert(bytes_.end(), data.begin(), data.end());
  }
  // Starts a chunk (or, with a list type, a RIFF or LIST) and returns the
  // position of its size field for EndChunk.
  std::size_t BeginChunk(std::string_view id, std::string_view list_type = {}) {
    FourCc(id);
    const std::size_t at = bytes_.size();
    U32(0);
    if (!list_type.empty()) FourCc(list_type);
    return at;
  }
  void EndChunk(std::size_t size_at) {
    const std::size_t size = bytes_.size() - size_at - 4;
    for (int i = 0; i < 4; ++i) bytes_[size_at + i] = static_cast<std::uint8_t>(size >> (8 * i));
    if (size % 2 != 0) U8(0);  // chunks start on even offsets; the pad is not counted
  }
  std::size_t Size() const { return bytes_.size(); }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// A bounds-checked view: every read outside the span yields nothing.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::optional<std::uint32_t> U32(std::size_t at) const {
    if (at > bytes_.size() || bytes_.size() - at < 4) return std::nullopt;
    return static_cast<std::uint32_t>(bytes_[at]) |
           static_cast<std::uint32_t>(bytes_[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes_[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes_[at + 3]) << 24;
  }
  std::optional<std::uint16_t> U16(std::size_t at) const {
    if (at > bytes_.size() || bytes_.size() - at < 2) return std::nullopt;
    return static_cast<std::uint16_t>(bytes_[at] | bytes_[at + 1] << 8);
  }
  bool IdAt(std::size_t at, std::string_view id) const {
    if (at > bytes_.size() || bytes_.size() - at < 4) return false;
    return std::equal(id.begin(), id.end(), bytes_.begin() + at,
                      [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
  }
  std::span<const std::uint8_t> bytes() const { return bytes_; }

 private:
  std::span<const std::uint8_t> bytes_;
};

struct Chunk {
  std::size_t id;    // offset of the four-character code
  std::size_t data;  // offset of the data (after the list type, for lists)
  std::size_t size;  // bytes of data
  bool is_list;
};

// Walks the chunks in [begin, end) of `r`; calls visit(Chunk) for each and
// stops with false at the first chunk that overruns the range.
template <typename Visit>
bool WalkChunks(const ByteReader& r, std::size_t begin, std::size_t end, Visit visit) {
  std::size_t at = begin;
  while (end - at >= 8) {
    const auto size = r.U32(at + 4);
    if (!size || *size > end - at - 8) return false;
    Chunk c{at, at + 8, *size, r.IdAt(at, "LIST")};
    if (c.is_list) {
      if (c.size < 4) return false;
      c.data += 4;
      c.size -= 4;
    }
    if (!visit(c)) return false;
    at += 8 + *size + (*size & 1);
    if (at > end) at = end;  // a missing pad byte at the very end is tolerated
  }
  return true;
}

struct StreamFormat {
  int width = 0;
  int height = 0;
  std::vector<Rgb> palette;
};

std::optional<StreamFormat> ReadFormat(const ByteReader& r, const Chunk& strf) {
  if (strf.size < kBitmapInfoHeaderSize) return std::nullopt;
  const std::size_t at = strf.data;
  const auto header_size = r.U32(at);
  const auto width = r.U32(at + 4);
  const auto height = r.U32(at + 8);
  const auto bit_count = r.U16(at + 14);
  const auto compression = r.U32(at + 16);
  const auto colors_used = r.U32(at + 32);
  if (!header_size || !width || !height || !bit_count || !compression || !colors_used) {
    return std::nullopt;
  }
  if (*header_size < kBitmapInfoHeaderSize || *header_size > strf.size) return std::nullopt;
  // RLE bitmaps are always bottom-up, so the height must be positive.
  const auto w = static_cast<std::int32_t>(*width);
  const auto h = static_cast<std::int32_t>(*height);
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return std::nullopt;
  if (*bit_count != 8 || *compression != kBiRle8) return std::nullopt;
  const std::uint32_t colours = *colors_used == 0 ? 256 : *colors_used;
  if (colours > 256 || (strf.size - *header_size) / 4 < colours) return std::nullopt;
  StreamFormat f{w, h, {}};
  for (std::uint32_t i = 0; i < colours; ++i) {
    const std::size_t e = at + *header_size + 4 * i;  // RGBQUAD: blue, green, red, reserved
    f.palette.push_back({r.bytes()[e + 2], r.bytes()[e + 1], r.bytes()[e]});
  }
  return f;
}

bool IsFrameChunk(const ByteReader& r, const Chunk& c) {
  return !c.is_list && (r.IdAt(c.id, "00dc") || r.IdAt(c.id, "00db"));
}

// The one video stream's list: its header and its format (the palette in
// RGBQUAD order).
void WriteStreamList(ByteWriter& w, const Clip& clip, std::uint32_t largest) {
  const auto frame_count = static_cast<std::uint32_t>(clip.frames.size());
  const auto colours = static_cast<std::uint32_t>(clip.palette.size());
  const auto strl = w.BeginChunk("LIST", "strl");
  const auto strh = w.BeginChunk("strh");
  w.FourCc("vids");
  w.FourCc("mrle");
  w.U32(0);                            // flags
  w.U16(0);                            // priority
  w.U16(0);                            // language
  w.U32(0);                            // initial frames
  w.U32(clip.microseconds_per_frame);  // scale / rate = seconds per frame
  w.U32(1000000);
  w.U32(0);  // start
  w.U32(frame_count);
  w.U32(largest);
  w.U32(0xFFFFFFFF);  // quality: the default
  w.U32(0);           // sample size: frames vary in size
  w.U16(0);           // frame rectangle
  w.U16(0);
  w.U16(clip.width);
  w.U16(clip.height);
  w.EndChunk(strh);

  const auto strf = w.BeginChunk("strf");
  w.U32(kBitmapInfoHeaderSize);
  w.U32(clip.width);
  w.U32(clip.height);
  w.U16(1);  // planes
  w.U16(8);  // bits per pixel
  w.U32(kBiRle8);
  w.U32(largest);
  w.U32(0);  // pixels per metre, x and y
  w.U32(0);
  w.U32(colours);
  w.U32(colours);
  for (const Rgb& c : clip.palette) {
    w.U8(c.b);
    w.U8(c.g);
    w.U8(c.r);
    w.U8(0);
  }
  w.EndChunk(strf);
  w.EndChunk(strl);
}

// The header list: the main header, then the stream's list.
void WriteHeaderList(ByteWriter& w, const Clip& clip, std::uint32_t largest) {
  const std::uint32_t rate_per_second =
      clip.microseconds_per_frame ? 1000000 / clip.microseconds_per_frame : 0;
  const auto hdrl = w.BeginChunk("LIST", "hdrl");
  const auto avih = w.BeginChunk("avih");
  w.U32(clip.microseconds_per_frame);
  w.U32(largest * rate_per_second);  // max bytes per second
  w.U32(0);                          // padding granularity
  w.U32(kAvifHasIndex);
  w.U32(static_cast<std::uint32_t>(clip.frames.size()));
  w.U32(0);  // initial frames
  w.U32(1);  // streams
  w.U32(largest);
  w.U32(clip.width);
  w.U32(clip.height);
  for (int i = 0; i < 4; ++i) w.U32(0);
  w.EndChunk(avih);
  WriteStreamList(w, clip, largest);
  w.EndChunk(hdrl);
}

// The frames, each a key frame, and the index that points at them.
void WriteMovieAndIndex(ByteWriter& w, const std::vector<std::vector<std::uint8_t>>& coded) {
  const auto movi = w.BeginChunk("LIST", "movi");
  const std::size_t movi_type = movi + 4;  // index offsets count from the list type
  std::vector<std::size_t> offsets;
  for (const auto& data : coded) {
    offsets.push_back(w.Size() - movi_type);
    const auto chunk = w.BeginChunk("00dc");
    w.Bytes(data);
    w.EndChunk(chunk);
  }
  w.EndChunk(movi);

  const auto idx1 = w.BeginChunk("idx1");
  for (std::size_t i = 0; i < coded.size(); ++i) {
    w.FourCc("00dc");
    w.U32(kAviifKeyframe);
    w.U32(static_cast<std::uint32_t>(offsets[i]));
    w.U32(static_cast<std::uint32_t>(coded[i].size()));
  }
  w.EndChunk(idx1);
}

struct Headers {
  std::optional<std::uint32_t> period;
  std::optional<StreamFormat> format;
  std::optional<Chunk> movi;
};

// Finds the frame period, the first stream's format (when it is video) and
// the movie list among the RIFF's top chunks; false when a chunk overruns.
bool ReadHeaders(const ByteReader& r, std::size_t end, Headers& out) {
  bool video_seen = false;
  return WalkChunks(r, 12, end, [&](const Chunk& top) {
    if (top.is_list && r.IdAt(top.data - 4, "movi")) {
      if (!out.movi) out.movi = top;
      return true;
    }
    if (!top.is_list || !r.IdAt(top.data - 4, "hdrl")) return true;
    return WalkChunks(r, top.data, top.data + top.size, [&](const Chunk& h) {
      if (!h.is_list && r.IdAt(h.id, "avih")) {
        if (h.size < kAvihSize) return false;
        out.period = r.U32(h.data);
        return true;
      }
      if (!h.is_list || !r.IdAt(h.data - 4, "strl") || video_seen) return true;
      // Only the first stream is the picture: frame chunks are named 00dc.
      video_seen = true;
      bool is_video = false;
      return WalkChunks(r, h.data, h.data + h.size, [&](const Chunk& s) {
        if (!s.is_list && r.IdAt(s.id, "strh")) {
          if (s.size < kStrhSize) return false;
          is_video = r.IdAt(s.data, "vids");
        } else if (!s.is_list && r.IdAt(s.id, "strf") && is_video) {
          out.format = ReadFormat(r, s);
          return out.format.has_value();
        }
        return true;
      });
    });
  });
}

// Decodes the movie list's frames onto one canvas, each frame a copy of it
// after its chunk (an empty chunk repeats the previous picture).
bool ReadFrames(const ByteReader& r, const Chunk& movi, Clip& clip) {
  const std::size_t pixel_count = static_cast<std::size_t>(clip.width) * clip.height;
  std::vector<std::uint8_t> canvas(pixel_count, 0);
  const bool read = WalkChunks(r, movi.data, movi.data + movi.size, [&](const Chunk& c) {
    if (!IsFrameChunk(r, c)) return true;
    if (c.size > 0 &&
        !DecodeRle8(r.bytes().subspan(c.data, c.size), clip.width, clip.height, canvas)) {
      return false;
    }
    clip.frames.push_back(canvas);
    return true;
  });
  if (!read || clip.frames.empty()) return false;
  const std::size_t colours = clip.palette.size();
  return std::none_of(clip.frames.begin(), clip.frames.end(), [&](const auto& frame) {
    return std::any_of(frame.begin(), frame.end(), [&](std::uint8_t i) { return i >= colours; });
  });
}

}  // namespace

std::vector<std::uint8_t> WriteRle8Avi(const Clip& clip) {
  std::vector<std::vector<std::uint8_t>> coded;
  std::size_t largest = 0;
  for (const auto& frame : clip.frames) {
    coded.push_back(EncodeRle8(frame, clip.width, clip.height));
    largest = std::max(largest, coded.back().size());
  }
  ByteWriter w;
  const auto riff = w.BeginChunk("RIFF", "AVI ");
  WriteHeaderList(w, clip, static_cast<std::uint32_t>(largest));
  WriteMovieAndIndex(w, coded);
  w.EndChunk(riff);
  return w.Take();
}

std::optional<Clip> ReadRle8Avi(std::span<const std::uint8_t> bytes) {
  const ByteReader r(bytes);
  if (!r.IdAt(0, "RIFF") || !r.IdAt(8, "AVI ")) return std::nullopt;
  const auto riff_size = r.U32(4);
  if (!riff_size || *riff_size < 4) return std::nullopt;
  // A file cut short is refused; bytes after the RIFF chunk are ignored.
  if (*riff_size > bytes.size() - 8) return std::nullopt;
  const std::size_t end = std::size_t{8} + *riff_size;

  Headers h;
  if (!ReadHeaders(r, end, h) || !h.period || *h.period == 0 || !h.format || !h.movi) {
    return std::nullopt;
  }
  Clip clip;
  clip.width = h.format->width;
  clip.height = h.format->height;
  clip.microseconds_per_frame = *h.period;
  clip.palette = std::move(h.format->palette);
  if (!ReadFrames(r, *h.movi, clip)) return std::nullopt;
  return clip;
}

}  // namespace felohop::installer::clip
