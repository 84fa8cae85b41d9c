// A small text notation for tunes: the music pieces and the melodic effects
// are kept in it so that they stay readable and editable as text.
//
//   # comment to the end of the line
//   tempo 132            quarter notes per minute
//   meter 4              quarter beats per bar, checked by "|"
//   swing 0.62           share of a beat taken by its first eighth (0.5 straight)
//   pattern riff         a named block that tracks (and later patterns) insert
//     c4:8 e4 g4 | ...
//   track lead program=80 channel=1 volume=100 pan=64 reverb=40 chorus=0
//     @riff @riff*2 @riff^5 ...
//
// Block lines begin with blanks. Their tokens:
//   c4 f#3 bb5           a note; c4 is MIDI key 60; "#" sharp, "b" flat
//   kick snare hat ...   a General MIDI drum (see DrumKey in score.cpp)
//   c4+e4+g4             a chord: notes that start and end together
//   :8  :4.  :8t  :2~8   a length after a note, chord or rest: 1/N of a whole
//                        note, "." dotted, "t" triplet, "~" ties lengths together;
//                        without one, the block's previous length is kept
//   r  r:2               a rest
//   v90                  velocity (0 to 127) of the notes that follow
//   |                    bar check: the block must be on a bar line here
//   @name  @name^-5  @name*4  @name^7*2
//                        insert a pattern defined above, moved by semitones,
//                        repeated
// Plain C++, no system headers.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace felohop::audio {

struct NoteEvent {
  double startBeat;    // quarter beats from the start of the track
  double lengthBeats;  // quarter beats
  int key;             // MIDI key, 0 to 127
  int velocity;        // 1 to 127
};

struct Track {
  std::string name;
  int program = 0;  // General MIDI program, 0 to 127
  int channel = 1;  // MIDI channel, 1 to 16; 10 plays drums
  int volume = 100;
  int pan = 64;  // 0 left, 64 centre, 127 right
  int reverb = 40;
  int chorus = 0;
  std::vector<NoteEvent> notes;
  double lengthBeats = 0;  // where the track's last token ends
};

struct Score {
  double tempo = 120;   // quarter notes per minute
  int beatsPerBar = 4;  // quarter beats
  double swing = 0.5;   // 0.5 is straight
  std::vector<Track> tracks;

  // Seconds from the start at the given beat, with swing applied.
  double SecondsAt(double beat) const;
  // The beat at which the last note of any track ends.
  double LastNoteOffBeat() const;
  const Track* FindTrack(std::string_view name) const;
};

// A fault in a score's text. what() reads "<source>:<line>: <message>".
class ScoreError : public std::runtime_error {
 public:
  ScoreError(const std::string& source, int line, const std::string& message);
  int line() const { return line_; }

 private:
  int line_;
};

// Parses a whole score; sourceName only labels errors. Throws ScoreError.
Score ParseScore(std::string_view text, std::string_view sourceName);

// Reads and parses a score file. Throws ScoreError (line 0 when unreadable).
Score LoadScore(const std::string& path);

}  // namespace felohop::audio
