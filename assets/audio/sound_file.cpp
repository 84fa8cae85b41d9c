/*
 * Turns float sounds into PCM WAV files and reads sound files back into floats, with libsndfile
 * doing the file work. Writing checks the sound against its catalog row first, then quantizes all
 * samples in memory and hands them over in one call. Failures surface as exceptions that begin
 * with the path, and the handle closes itself on each way out.
 */
#include "assets/audio/sound_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace felohop::audio {

namespace {

// unique_ptr calls this for a non-null handle only, so a failed open never reaches sf_close.
struct CloseFile {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using FileHandle = std::unique_ptr<SNDFILE, CloseFile>;

}  // namespace

std::vector<short> Quantize(const std::vector<float>& samples, int bits) {
  // Both sizes stop one step short of the negative end so that the scale is
  // symmetric; libsndfile keeps the top 8 bits of each value for 8-bit files.
  const double steps = bits == 8 ? 127 : 32767;
  const long unit = bits == 8 ? 256 : 1;
  std::vector<short> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    double value = std::clamp(double(samples[i]), -1.0, 1.0);
    // At 8 bits, 0.5 gives 63.5, which lround takes away from zero to 64, stored as 64 * 256 =
    // 16384. The largest result, 127 * 256 = 32512, still fits a short.
    out[i] = short(std::lround(value * steps) * unit);
  }
  return out;
}

void WriteSoundFile(const std::string& path, const catalog::SoundSpec& spec, const Sound& sound) {
  // Checked before the file is opened, so a sound of the wrong shape leaves an existing file
  // untouched.
  if (sound.channels != spec.channels || sound.rate != spec.rate || sound.Frames() != spec.Frames())
    throw std::runtime_error(path + ": sound does not have the shape of \"" + spec.name + "\"");
  if (spec.bits != 8 && spec.bits != 16)
    throw std::runtime_error(path + ": unsupported sample size " + std::to_string(spec.bits));
  SF_INFO info{};
  info.samplerate = spec.rate;
  info.channels = spec.channels;
  info.format = SF_FORMAT_WAV | (spec.bits == 8 ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_16);
  FileHandle file(sf_open(path.c_str(), SFM_WRITE, &info));
  // With no handle to ask, libsndfile reports the last open error through a null pointer.
  if (!file) throw std::runtime_error(path + ": " + sf_strerror(nullptr));
  std::vector<short> data = Quantize(sound.samples, spec.bits);
  sf_count_t frames = sf_writef_short(file.get(), data.data(), sound.Frames());
  if (frames != sound.Frames()) throw std::runtime_error(path + ": " + sf_strerror(file.get()));
}

SoundFileInfo ReadSoundFile(const std::string& path) {
  SF_INFO info{};
  FileHandle file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file) throw std::runtime_error(path + ": " + sf_strerror(nullptr));
  SoundFileInfo result;
  result.channels = info.channels;
  result.rate = info.samplerate;
  result.frames = long(info.frames);
  result.wav = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV;
  switch (info.format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_U8:
      result.bits = 8;
      break;
    case SF_FORMAT_PCM_16:
      result.bits = 16;
      break;
    default:
      result.bits = 0;
      break;
  }
  // The buffer must have its full size before the read, which counts in frames and fills channels
  // times as many floats.
  result.samples.resize(size_t(info.frames) * info.channels);
  sf_count_t read = sf_readf_float(file.get(), result.samples.data(), info.frames);
  if (read != info.frames) throw std::runtime_error(path + ": short read");
  return result;
}

}  // namespace felohop::audio
