/*
 * Turns a parsed score into samples by driving a FluidSynth synthesiser directly. The notes become
 * a list of on and off events sorted by frame; the renderer alternates between producing audio up
 * to the next event and applying that event. MakeMusic wraps this raw rendering with a length
 * check before it and level and edge fades after it.
 */
#include "assets/audio/music.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace felohop::audio {

namespace {

struct DeleteSettings {
  void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
};
struct DeleteSynth {
  void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
};

// One key press or release at an absolute frame. The channel counts from 0, as FluidSynth expects,
// while a Track's counts from 1.
struct MidiEvent {
  long frame;
  bool on;  // note-offs sort first, so a repeated key is released before it sounds again
  int channel;
  int key;
  int velocity;
  bool operator<(const MidiEvent& other) const {
    return frame != other.frame ? frame < other.frame : on < other.on;
  }
};

// MIDI controllers set on every track's channel.
constexpr int kVolume = 7, kPan = 10, kReverb = 91, kChorus = 93;

// Gives two events for each note, in playing order. At tempo 120, straight, and 44100 Hz, a note
// at beat 1 lasting one beat goes on at frame 22050 and off at 44100.
std::vector<MidiEvent> Events(const Score& score, int rate) {
  std::vector<MidiEvent> events;
  for (const Track& track : score.tracks) {
    for (const NoteEvent& note : track.notes) {
      long on = std::lround(score.SecondsAt(note.startBeat) * rate);
      // The end is converted from its own beat, not from a length in seconds, because swing makes
      // the duration depend on where in the beat the note lies.
      long off = std::lround(score.SecondsAt(note.startBeat + note.lengthBeats) * rate);
      events.push_back({on, true, track.channel - 1, note.key, note.velocity});
      events.push_back({off, false, track.channel - 1, note.key, 0});
    }
  }
  std::stable_sort(events.begin(), events.end());
  return events;
}

using SettingsPtr = std::unique_ptr<fluid_settings_t, DeleteSettings>;
using SynthPtr = std::unique_ptr<fluid_synth_t, DeleteSynth>;

// The synthesiser's settings: rate, gain, voices, one core, reverb and chorus.
SettingsPtr MakeSettings(int rate) {
  SettingsPtr settings(new_fluid_settings());
  if (!settings) throw std::runtime_error("cannot create FluidSynth settings");
  // Must equal the rate of the Sound being filled, since event frames are computed from it; set
  // before the synth is created from these settings.
  fluid_settings_setnum(settings.get(), "synth.sample-rate", rate);
  fluid_settings_setnum(settings.get(), "synth.gain", 0.4);
  fluid_settings_setint(settings.get(), "synth.polyphony", 256);
  fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
  fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
  fluid_settings_setint(settings.get(), "synth.chorus.active", 1);
  fluid_settings_setnum(settings.get(), "synth.reverb.room-size", 0.45);
  fluid_settings_setnum(settings.get(), "synth.reverb.damp", 0.4);
  fluid_settings_setnum(settings.get(), "synth.reverb.level", 0.7);
  return settings;
}

// A synthesiser with the sound font loaded and each track's instrument and
// controllers set on its channel.
SynthPtr MakeSynth(fluid_settings_t* settings, const Score& score, const std::string& soundFont) {
  SynthPtr synth(new_fluid_synth(settings));
  if (!synth) throw std::runtime_error("cannot create the FluidSynth synthesiser");
  // The font is loaded before the program changes below, which pick instruments from it; the 1
  // resets the channels' presets to use the new font.
  if (fluid_synth_sfload(synth.get(), soundFont.c_str(), 1) == FLUID_FAILED)
    throw std::runtime_error(soundFont + ": cannot load the sound font");
  for (const Track& track : score.tracks) {
    int channel = track.channel - 1;
    // Channel 10 is the General MIDI drum channel and keeps its default kit, so a program given
    // for a drum track has no effect.
    if (track.channel != 10) fluid_synth_program_change(synth.get(), channel, track.program);
    fluid_synth_cc(synth.get(), channel, kVolume, track.volume);
    fluid_synth_cc(synth.get(), channel, kPan, track.pan);
    fluid_synth_cc(synth.get(), channel, kReverb, track.reverb);
    fluid_synth_cc(synth.get(), channel, kChorus, track.chorus);
  }
  return synth;
}

}  // namespace

Sound RenderScore(const Score& score, int channels, int rate, long frames,
                  const std::string& soundFont) {
  // The library reports every sound-font detail on stderr; keep only errors.
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  // Declared before the synth so that it is destroyed after it: the synth uses these settings for
  // its whole life.
  const SettingsPtr settings = MakeSettings(rate);
  const SynthPtr synth = MakeSynth(settings.get(), score, soundFont);

  Sound sound(channels, rate, frames);
  std::vector<float> left, right;
  long done = 0;
  // Advances the output from done to the given frame, clipped to the sound's end, in blocks of at
  // most 4096 frames. From 0 to 10000 it renders 4096, 4096 and 1808. A frame already reached
  // renders nothing, so simultaneous events are applied back to back.
  auto renderTo = [&](long frame) {
    frame = std::min(frame, frames);
    while (done < frame) {
      int count = int(std::min(frame - done, 4096L));
      left.assign(size_t(count), 0.0f);
      right.assign(size_t(count), 0.0f);
      if (fluid_synth_write_float(synth.get(), count, left.data(), 0, 1, right.data(), 0, 1) !=
          FLUID_OK)
        throw std::runtime_error("FluidSynth failed to render");
      for (int i = 0; i < count; ++i) {
        if (channels == 1) {
          // The mean, not the sum, keeps a centred voice at the same level in mono as in each
          // stereo channel.
          sound.At(done + i, 0) = (left[size_t(i)] + right[size_t(i)]) / 2;
        } else {
          sound.At(done + i, 0) = left[size_t(i)];
          sound.At(done + i, 1) = right[size_t(i)];
        }
      }
      done += count;
    }
  };
  for (const MidiEvent& event : Events(score, rate)) {
    // Events are sorted, so the ones after this lie beyond the end as well.
    if (event.frame >= frames) break;
    // Audio up to the event comes first, so that the change is heard from exactly its frame.
    renderTo(event.frame);
    if (event.on)
      fluid_synth_noteon(synth.get(), event.channel, event.key, event.velocity);
    else
      fluid_synth_noteoff(synth.get(), event.channel, event.key);
  }
  // Renders what follows the last event: releases and reverb.
  renderTo(frames);
  return sound;
}

Sound MakeMusic(const Score& score, const catalog::SoundSpec& spec, const std::string& soundFont) {
  double length = double(spec.Frames()) / spec.rate;
  // Checked before the slow rendering. A 60 s row needs its last note to end by 58 s.
  double lastOff = score.SecondsAt(score.LastNoteOffBeat());
  if (lastOff + kMusicTailSeconds > length) {
    std::ostringstream message;
    message << spec.name << ": the last note ends at " << lastOff << " s; it must end by "
            << length - kMusicTailSeconds << " s so that the sound dies away before the end ("
            << length << " s)";
    throw std::runtime_error(message.str());
  }
  Sound sound = RenderScore(score, spec.channels, spec.rate, spec.Frames(), soundFont);
  double peak = Measure(sound.samples).peak;
  // A silent rendering has peak 0 and stays unscaled, which avoids a division by zero.
  if (peak > 0) sound.Scale(kMusicPeak / peak);
  sound.FadeEdges(0.002, 0.1);
  return sound;
}

}  // namespace felohop::audio
