/*
 * Turns the command line into a TOptions, or throws TUsageError at the first thing it cannot
 * accept. ParseOptions walks the arguments once, left to right: ParseSwitch takes those that stand
 * alone, and the chain after it takes those that use up the next argument. Two local flags
 * remember that --frames was given and that a replay-only option appeared. CheckTogether runs
 * after the walk, because options may come in any order and its rules need the final values. The
 * help and version texts are made here as well.
 */
#include "app/options.h"

#include <charconv>

namespace felohop {
namespace {

// Reads the whole of text as a number of type T, not below lowest. from_chars skips no blanks,
// takes no plus sign and reports a value too large for T, and the end test rejects leftovers. With
// lowest 1, "12" gives 12, while "12x", " 12", an empty text and "0" throw. For an unsigned T a
// minus sign is not part of a number, so a seed of "-1" throws instead of wrapping round.
template <typename T>
T ParseNumber(const std::string& option, const std::string& text, T lowest) {
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || value < lowest)
    throw TUsageError(option + ": not a valid number: \"" + text + "\"");
  return value;
}

TShot ParseShot(const std::string& text) {
  // Only the first colon separates, so a file name may contain more of them: "30:a:b.png" is tick
  // 30 and file "a:b.png".
  size_t colon = text.find(':');
  // An empty file name is caught here. An empty tick, as in ":a.png", gets past this test and is
  // turned down by ParseNumber below.
  if (colon == std::string::npos || colon + 1 == text.size())
    throw TUsageError("--shot: expected T:FILE.png, got \"" + text + "\"");
  // Ticks count from 1, hence the lowest value. The upper limit depends on --frames, which may
  // come later on the command line, so CheckTogether tests it.
  return {ParseNumber<long>("--shot", text.substr(0, colon), 1), text.substr(colon + 1)};
}

// Options that need or exclude each other; throws TUsageError.
void CheckTogether(const TOptions& options, bool framesGiven, bool replayOnly) {
  // --frames 0 is accepted, so the number in Frames cannot tell whether the option was given; the
  // flag can.
  if (options.Headless && !framesGiven) throw TUsageError("--headless needs --frames N");
  // replayOnly does not keep which of the options was seen, so the message names all three.
  if (!options.Headless && replayOnly)
    throw TUsageError("--frames, --input and --shot need --headless");
  if (options.Headless && (!options.RecordFile.empty() || !options.ReplayFile.empty()))
    throw TUsageError("--record and --replay are for the window; --headless takes --input");
  // Tests whether either option was given, not which one: --window stores false, and that still
  // counts as a value here.
  if (options.Headless && options.FullScreen)
    throw TUsageError("--window and --fullscreen are for the window, not --headless");
  if (!options.RecordFile.empty() && !options.ReplayFile.empty())
    throw TUsageError("--record and --replay cannot be given together");
  // With --frames 100 a shot at tick 100 passes and one at 101 throws. Outside the replay runner
  // the list is empty by now, since the replayOnly test above has already thrown for a --shot.
  for (const TShot& shot : options.Shots)
    if (shot.Tick > options.Frames)
      throw TUsageError("--shot " + std::to_string(shot.Tick) + ": the run has only " +
                        std::to_string(options.Frames) + " ticks");
}

// An option without a value; false for any other argument.
bool ParseSwitch(const std::string& arg, TOptions& options) {
  // Only noted here; the walk goes on, so "--help --nonsense" still ends in the error for the
  // unknown option.
  if (arg == "--help" || arg == "-h") {
    options.Help = true;
  } else if (arg == "--version") {
    options.Version = true;
  } else if (arg == "--window" || arg == "--fullscreen") {
    const bool fullScreen = arg == "--fullscreen";
    // Giving the same option twice is accepted. "--window --fullscreen" throws, because the stored
    // false differs from the new true.
    if (options.FullScreen && *options.FullScreen != fullScreen)
      throw TUsageError("--window and --fullscreen cannot be given together");
    options.FullScreen = fullScreen;
  } else if (arg == "--assets") {
    // Whole arguments are compared, so --assets-dir does not match and is left to ParseOptions.
    options.ListAssets = true;
  } else if (arg == "--headless") {
    options.Headless = true;
  } else if (arg == "--autoplay") {
    options.AutoPlay = true;
  } else {
    return false;
  }
  return true;
}

}  // namespace

// args must not contain the program's name, which would be taken for an unknown option. When an
// option with a value is repeated the last one wins, so "--seed 1 --seed 2" gives 2; --shot
// instead adds to its list each time.
TOptions ParseOptions(const std::vector<std::string>& args) {
  TOptions options;
  bool framesGiven = false;
  bool replayOnly = false;  // an option that only the replay runner takes
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves i on to the next argument and returns it, and the loop's own ++i then steps past it.
    // Call it once per option, since a second call would swallow another argument. For "--seed 7"
    // i goes from 0 to 1, and the loop goes on at 2. The argument is taken whatever it looks like:
    // "--input --dump" makes "--dump" the file name. arg is bound to its element before i moves,
    // so it still names the option in error messages.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw TUsageError(arg + ": a value is missing");
      return args[++i];
    };
    // True means the argument is dealt with in full, so the chain below sees only options with a
    // value and unknown ones.
    if (ParseSwitch(arg, options)) continue;
    if (arg == "--frames") {
      options.Frames = ParseNumber<long>(arg, value(), 0);
      framesGiven = true;
      replayOnly = true;
    } else if (arg == "--seed") {
      // The type sets the upper limit: 4294967295 is accepted and 4294967296 throws. Seed is an
      // optional, so a given 0 is kept apart from no seed, for which the callers fall back on the
      // input file's seed or the clock.
      options.Seed = ParseNumber<uint32_t>(arg, value(), 0);
    } else if (arg == "--input") {
      options.InputFile = value();
      replayOnly = true;
    } else if (arg == "--dump") {
      // replayOnly stays as it is, because a dump can be written from the window too.
      options.DumpFile = value();
    } else if (arg == "--shot") {
      // The text is split and its tick checked at once, so a malformed shot is reported before
      // later arguments are read.
      options.Shots.push_back(ParseShot(value()));
      replayOnly = true;
    } else if (arg == "--record") {
      options.RecordFile = value();
    } else if (arg == "--replay") {
      options.ReplayFile = value();
    } else if (arg == "--ini") {
      options.IniFile = value();
    } else if (arg == "--assets-dir") {
      options.AssetsDir = value();
    } else if (arg == "--present") {
      options.Present = value();
      // The spelling must match exactly: "GPU" or an empty value throws. A new mode has to be
      // added to this test, to the message and to the help text.
      if (options.Present != "auto" && options.Present != "gpu" && options.Present != "software")
        throw TUsageError("--present: expected auto, gpu or software, got \"" + options.Present +
                          "\"");
    } else if (arg == "--scale") {
      options.Scale = value();
      if (options.Scale != "sharp" && options.Scale != "whole")
        throw TUsageError("--scale: expected sharp or whole, got \"" + options.Scale + "\"");
    } else {
      // A plain word without dashes ends here too, as the program takes no arguments other than
      // options and their values.
      throw TUsageError("unknown option \"" + arg + "\" (see felohop --help)");
    }
  }
  // Help, version and asset listing end before a game starts, so the rules for combinations are
  // left out for them: "--headless --help" shows the help instead of asking for --frames. Errors
  // within a single option have already been thrown during the walk.
  if (!options.Help && !options.Version && !options.ListAssets)
    CheckTogether(options, framesGiven, replayOnly);
  return options;
}

// Starting from a std::string makes the plus signs join text; two plain literals cannot be added.
std::string VersionText() { return std::string("felohop ") + FELOHOP_VERSION + "\n"; }

// Long on purpose: one text, as `felohop --help` prints it.
// NOLINTNEXTLINE(readability-function-size)
std::string UsageText() {
  // In a raw string line breaks, quotes and backslashes stand as they are printed. It ends at the
  // first closing parenthesis directly followed by a double quote, so the text itself must not
  // contain that pair. The key and pad names, ranges and modes are repeated by hand: a change to
  // the tables in keys.cpp, or to the checks in ParseOptions and ReadEvent, needs the same change
  // here.
  return R"(Usage:
  felohop [--window | --fullscreen] [--seed S] [--autoplay] [--ini FILE]
          [--assets-dir DIR] [--present MODE] [--scale MODE]
          [--record FILE | --replay FILE] [--dump FILE]
  felohop --headless --frames N [--seed S] [--input FILE] [--dump FILE]
          [--shot T:FILE.png ...] [--ini FILE] [--autoplay] [--assets-dir DIR]
  felohop --assets [--assets-dir DIR]
  felohop --help | --version

Without options the game starts on its title screen as the last game ended,
full screen or in a window of the size it had (full screen the first time).
Move the mouse, hold Left or Right (or A or D), or push a controller's left
stick or d-pad to walk the carriers; click (or press Z, Space or a
controller's first button) to start. P, Pause or a controller's Start
pauses and resumes (the field shows PAUSE, as it does while the window has
lost the focus). M mutes and unmutes the sound; - and = (or the keypad's
- and +) turn the volume down and up in tenths. Alt+Enter switches between
full screen and a window (640 x 480 at first; it may be resized and
maximised); Esc quits.

The best score is kept in $XDG_DATA_HOME/felohop/felohop.INI (by default
~/.local/share/felohop/felohop.INI) by an installed game (the package, an
install by CMake), whoever runs it, and in felohop.INI beside the program
by a game in a folder of its own (setup, the disc, a build tree: its
"assets" folder beside it) unless that folder cannot be written.

Options:
  --window          Start in a window (of the size the last one had).
  --fullscreen      Start full screen.
                    The choice, and the window's size, are kept in the
                    best-score file (FULLSCREEN, WIDTH, HEIGHT) for the
                    next start without either option.
  --headless        Replay runner: start the game without a window or sound
                    card, then run N ticks as fast as possible with the
                    application active. Nothing sleeps; the same seed and
                    input always give the same result.
  --frames N        Number of timer slots (of 33 ms each) to run, from 1 to N.
  --seed S          Seed of the game's random number generator (0 to
                    4294967295). Without it the seed comes from the clock.
  --input FILE      Events to deliver, one a line; "#" starts a comment:
                      T move X Y     the pointer moved to X, Y (display
                                     coordinates, 640 x 480; each from
                                     -32768 to 32767)
                      T click        a click on the display
                      T down KEY     a key went down; KEY is one of z,
                      T up KEY         space, escape, return, alt, left,
                                       right, a, d, p, pause, m, minus,
                                       plus
                      T pad down PAD a controller's d-pad direction, first
                      T pad up PAD     button or Start went down or up;
                                       PAD is one of left, right, button,
                                       start
                      T stick X      the left stick's horizontal
                                     deflection is now X (-32768 left to
                                     32767 right; 0 at rest)
                      T deactivate   the application lost the focus
                      T activate     the application got it back
                    The events of line T are delivered in file order just
                    before tick T runs. Lines need not be sorted. A line
                    "seed S" gives the seed when --seed is not given (a
                    recording made with --record has one). A pointer
                    placed by the game is where the next move starts from.
                    Esc closes the game: the run ends there, and the best
                    score is written as at any other end.
  --dump FILE       Write one JSON object per tick (JSON Lines) to FILE, or
                    to standard output with "-", after the tick:
                      {"tick":T,"state":{...},"sprites":[...],
                       "sounds":[...],"music":[...]}
                    "state" holds every field of the main form by name;
                    "sprites" every sprite in move order (a sprite, then its
                    children) with "class", "depth" (1 below the engine),
                    "Sheet", "Dead", "Touchable", "X", "Y", "Z", "Width",
                    "Height", "FramePos", "FrameSpeed", "FrameCount",
                    "FrameLoop" and its class's own fields; "sounds" the
                    effects started in that tick, in order; "music" "+NAME"
                    for each music start and "-NAME" for each stop. Doubles
                    are written in the shortest form that reads back exactly.
                    A slot in which the application is inactive or paused
                    runs no tick and writes {"tick":T,"paused":true}. In the window the
                    dump has a line for every tick the window ran, and one
                    for the events of each stretch in which it stood still,
                    numbered as --record numbers them.
  --shot T:FILE.png Save the finished back surface of tick T as a PNG; may be
                    given several times.
  --ini FILE        Read and write the best score (and the settings: VOLUME,
                    MUTE, FULLSCREEN, WIDTH, HEIGHT) in FILE. The replay
                    runner writes the volume and mute back when its input
                    changed them.
  --autoplay        Let the built-in player click and steer before every tick,
                    after the tick's input events (also without --headless).
  --assets-dir DIR  Load the pictures and sounds from DIR instead of the
                    folder "assets" beside the program (or, where that is
                    missing, ../share/games/felohop from the program's folder,
                    as installed).
  --present MODE    How the picture reaches the screen:
                      gpu       SDL's accelerated renderer; the graphics
                                card scales the picture to the screen
                      software  the window's own surface, copied and
                                scaled by the game (only what changed);
                                loads no OpenGL
                      auto      gpu where the machine has a graphics card
                                whose OpenGL is not a software rasteriser
                                (such as llvmpipe), else software
                    The environment variable FELOHOP_PRESENT takes the same
                    values; the option wins. The default is auto.
  --scale MODE      How the picture is enlarged to the screen or window:
                      sharp     as large as fits with its 4:3 shape kept:
                                whole numbers where they fill it exactly,
                                elsewhere each pixel is enlarged by the
                                next whole number and the picture brought
                                down smoothly to fit ("sharp bilinear")
                      whole     whole numbers only, centred with wider
                                black borders (1:1 on 1024 x 768)
                    The environment variable FELOHOP_SCALE takes the same
                    values; the option wins. The default is sharp.
  --record FILE     Play in the window as usual and write every input the
                    game gets (mouse, clicks, keys, controllers, focus),
                    each with its tick, and the seed to FILE in the
                    --input format. felohop --headless --frames N --input
                    FILE then plays the same game tick for tick (give
                    --autoplay again if the recording had it).
  --replay FILE     Play a recording (an --input file) back in the window at
                    the normal pace, its pauses included; the player's own
                    input is left out. Esc stops it; after its last event the
                    game runs on until Esc. The seed comes from --seed or
                    the file. The best score is read but not written.
  --assets          Load every list and print each item, one line each, in
                    list order:
                      LIST POS NAME picture SWxSH PWxPH COUNT transparent|opaque
                      LIST POS NAME sound CHANNELS RATE BITS SECONDS
  --help            Show this text.
  --version         Show the version.
)";
}

}  // namespace felohop
