// The headless back end: the same interfaces as the real one with no window,
// no sound card and no sleeping, so that tests and replays run as fast as
// the machine allows and always the same way.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace felohop {

class THeadlessDisplay : public IDisplay {
 public:
  bool Initialize(bool fullScreen) override;
  void Finalize() override { started_ = false; }
  bool CanDraw() const override { return started_; }
  TSurface& Surface() override { return surface_; }
  void Flip() override { ++flips_; }
  void SetCaption(std::string_view caption) override { caption_ = caption; }
  void ShowPointer(bool show) override { pointerShown_ = show; }
  void SetPointerPos(int x, int y) override;
  int PointerX() const override { return pointerX_; }
  int PointerY() const override { return pointerY_; }

  // For the runner and tests.
  void MovePointer(int x, int y) { SetPointerPos(x, y); }
  const std::string& Caption() const { return caption_; }
  bool FullScreen() const { return fullScreen_; }
  bool PointerShown() const { return pointerShown_; }
  int Flips() const { return flips_; }
  // When set, the next Initialize fails, as a display whose mode cannot be set does.
  void FailNextInitialize() { failNext_ = true; }

 private:
  TSurface surface_{640, 480};
  bool started_ = false;
  bool fullScreen_ = false;
  bool pointerShown_ = true;
  bool failNext_ = false;
  int pointerX_ = 320;
  int pointerY_ = 240;
  int flips_ = 0;
  std::string caption_;
};

// A silent device that always opens and remembers what it was asked to do.
class THeadlessSound : public ISoundDevice {
 public:
  bool Initialize() override { return open_ = true; }
  void Finalize() override { open_ = false; }
  void Play(const TWaveItem& item) override;
  void Stop(const TWaveItem& item) override;
  void SetVolume(int volume) override { volume_ = volume; }
  int Volume() const override { return volume_; }
  void SetMuted(bool muted) override { muted_ = muted; }
  bool Muted() const override { return muted_; }

  bool Open() const { return open_; }
  // "+NAME" for every play and "-NAME" for every stop, in order.
  const std::vector<std::string>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }

 private:
  bool open_ = false;
  int volume_ = 100;
  bool muted_ = false;
  std::vector<std::string> log_;
};

class THeadlessSystem : public ISystem {
 public:
  explicit THeadlessSystem(uint32_t seed = 0) : seed_(seed) {}
  void Sleep(int milliseconds) override { sleptMs_ += milliseconds; }
  uint32_t ClockSeed() override { return seed_; }
  int SleptMs() const { return sleptMs_; }

 private:
  uint32_t seed_;
  int sleptMs_ = 0;
};

// A best-score store in memory, for tests.
class TMemoryScoreFile : public IScoreFile {
 public:
  int32_t ReadHiScore() override { return score_; }
  void WriteHiScore(int32_t score) override {
    score_ = score;
    ++writes_;
  }
  int32_t Score() const { return score_; }
  int Writes() const { return writes_; }
  void SetScore(int32_t score) { score_ = score; }

 private:
  int32_t score_ = 0;
  int writes_ = 0;
};

}  // namespace felohop
