/*
 * Runs a tree of sprites through moving, collision walks, drawing and purging. Each parent lists
 * its children twice, by creation for moving and collisions and by Z for drawing, so a child must
 * enter and leave both lists together. Kill only queues a sprite on the engine's dead list and
 * Dead frees it later, which keeps the move lists stable while a pass runs over them. A collision
 * walk keeps its state in the engine, so one walk must end before the next starts.
 */
#include "engine/sprite.h"

#include <algorithm>
#include <cmath>

namespace felohop {

// [SECTION] TSprite

TSprite::TSprite(TSprite* parent) : engine_(parent ? parent->engine_ : nullptr), parent_(parent) {}

TSprite::~TSprite() { FreeChildren(); }

void TSprite::FreeChildren() {
  while (!moveList_.empty()) {
    TSprite* child = moveList_.back().get();
    // Grandchildren go first, while the child is still whole; then the draw list and the dead list
    // let go of it before pop_back destroys it.
    child->FreeChildren();
    RemoveFromDrawList(child);
    if (engine_) std::erase(engine_->deadList_, child);
    moveList_.pop_back();
  }
}

void TSprite::Adopt(std::unique_ptr<TSprite> child) {
  TSprite* raw = child.get();
  moveList_.push_back(std::move(child));
  InsertIntoDrawList(raw);
}

void TSprite::InsertIntoDrawList(TSprite* child) {
  // Before the first sibling whose Z is greater than or equal to the child's:
  // among equal Z the one inserted last is drawn first, beneath the others.
  auto at = std::lower_bound(drawList_.begin(), drawList_.end(), child->z_,
                             [](const TSprite* s, int z) { return s->z_ < z; });
  drawList_.insert(at, child);
}

void TSprite::RemoveFromDrawList(TSprite* child) { std::erase(drawList_, child); }

void TSprite::SetZ(int z) {
  if (z == z_) return;
  if (parent_) {
    // Taken out before it is inserted again, or it would be listed and drawn twice. With siblings
    // at Z 1, 3 and 5, a change to 3 puts it at index 1.
    parent_->RemoveFromDrawList(this);
    z_ = z;
    // A sprite still under construction is not in its parent's lists yet;
    // Create inserts it with its final Z.
    bool adopted = std::any_of(parent_->moveList_.begin(), parent_->moveList_.end(),
                               [this](const auto& s) { return s.get() == this; });
    if (adopted) parent_->InsertIntoDrawList(this);
  } else {
    z_ = z;
  }
}

void TSprite::Touch(TSprite*, bool&) {}
void TSprite::Render() {}
void TSprite::Advance(int) {}
bool TSprite::AcceptsTouch(TSprite*) { return true; }

TRect TSprite::GetBox() const {
  const int left = static_cast<int>(std::trunc(AbsX()));
  const int top = static_cast<int>(std::trunc(AbsY()));
  return {left, top, left + Width, top + Height};
}

double TSprite::AbsX() const { return parent_ ? parent_->AbsX() + X : X; }
double TSprite::AbsY() const { return parent_ ? parent_->AbsY() + Y : Y; }

void TSprite::Kill() {
  // The Doomed test keeps a sprite from entering the dead list twice; the engine itself can't be
  // killed.
  if (engine_ == nullptr || engine_ == this || Doomed) return;
  Doomed = true;
  engine_->deadList_.push_back(this);
}

void TSprite::Move(int moveUnits) {
  if (!Movable) return;
  Advance(moveUnits);
  // Children appended during the pass wait for the next frame.
  const int count = Count();
  // Indexed rather than iterated, because an Advance may create siblings and reallocate the
  // vector.
  for (int i = 0; i < count; ++i) moveList_[i]->Move(moveUnits);
}

void TSprite::Draw() {
  if (!Visible || engine_ == nullptr) return;
  TSpriteEngine* engine = engine_;
  if (engine->surface_ == nullptr) return;
  // Only this sprite's own Render is skipped off the surface; its children may lie outside its box
  // and are still tried.
  if (this != engine && Overlaps(GetBox(), engine->surface_->ClientRect())) Render();
  for (int i = 0; i < DrawCount(); ++i) drawList_[i]->Draw();
}

int TSprite::TouchWalk() {
  if (engine_ == nullptr || engine_ == this || Doomed || !Touchable) return 0;
  TSpriteEngine& engine = *engine_;
  engine.hitCount_ = 0;
  engine.done_ = false;
  engine.subject_ = this;
  // Taken once, so a Touch that moves the subject doesn't change the box used for the rest of the
  // walk.
  engine.subjectBox_ = GetBox();
  const int count = engine.Count();
  for (int i = 0; i < count && !engine.done_; ++i) Walk(engine.Items(i));
  return engine.hitCount_;
}

// Visits other and its children for the walk whose subject is this sprite.
void TSprite::Walk(TSprite* other) {
  TSpriteEngine& engine = *engine_;
  if (!other->Touchable) return;
  // The subject never hits itself, but its children are still visited below. Both sides must
  // accept before either counts as a hit.
  if (other != this && Overlaps(other->GetBox(), engine.subjectBox_) && AcceptsTouch(other) &&
      other->AcceptsTouch(this)) {
    ++engine.hitCount_;
    Touch(other, engine.done_);
    if (!Touchable || Doomed) engine.done_ = true;
  }
  if (engine.done_) return;
  const int count = other->Count();
  for (int i = 0; i < count && !engine.done_; ++i) Walk(other->Items(i));
}

void TSprite::DumpFields(TFieldWriter& out) const {
  out.Bool("Dead", Doomed);
  out.Bool("Touchable", Touchable);
  out.Double("X", X);
  out.Double("Y", Y);
  out.Int("Z", z_);
  out.Int("Width", Width);
  out.Int("Height", Height);
}

// [SECTION] TImageSprite

void TImageSprite::SetSheet(const TPictureItem& picture) {
  // Only the pointer is kept, so the picture must outlive its use here.
  Sheet = &picture;
  Width = picture.Width();
  Height = picture.Height();
}

void TImageSprite::Advance(int moveUnits) {
  FramePos += FrameSpeed * moveUnits;
  if (FrameLoop) {
    if (FrameCount <= 0) {
      FramePos = 0;
    } else {
      // Drops whole loops, keeping the fraction: with 4 frames, 9.5 becomes 1.5. A backward step
      // to -1 stays -1 here and becomes 3 below.
      FramePos -= FrameCount * std::trunc(FramePos / FrameCount);
      if (FramePos < 0) FramePos += FrameCount;
    }
  } else {
    if (FramePos >= FrameCount) {
      FramePos = FrameCount - 1;
      FrameSpeed = 0;
    }
    // Also catches a FrameCount of 0, which the step above turns into position -1.
    if (FramePos < 0) {
      FramePos = 0;
      FrameSpeed = 0;
    }
  }
}

void TImageSprite::Render() {
  if (Sheet == nullptr) return;
  TSurface* surface = Root()->Surface();
  const TRect box = GetBox();
  // Both divisions truncate toward zero, as integer division does.
  const int x = box.Left + (Width - Sheet->Width()) / 2;
  const int y = box.Top + (Height - Sheet->Height()) / 2;
  Sheet->Draw(*surface, x, y, FrameBase + static_cast<int>(std::trunc(FramePos)));
}

void TImageSprite::DumpFields(TFieldWriter& out) const {
  if (Sheet)
    out.String("Sheet", Sheet->Name());
  else
    out.Null("Sheet");
  TSprite::DumpFields(out);
  out.Double("FramePos", FramePos);
  out.Double("FrameSpeed", FrameSpeed);
  out.Int("FrameCount", FrameCount);
  out.Bool("FrameLoop", FrameLoop);
}

// [SECTION] TSpriteEngine

// The engine is the root of its own tree.
TSpriteEngine::TSpriteEngine(TSpriteOwner* owner) : TSprite(nullptr), owner_(owner) {
  // Must be set before any child is created, since each sprite copies engine_ from its parent when
  // constructed.
  engine_ = this;
}

// Cleared here because deadList_ is destroyed before the base destructor runs, and freeing
// children there would still use it.
TSpriteEngine::~TSpriteEngine() { Clear(); }

void TSpriteEngine::Dead() {
  while (!deadList_.empty()) FreeSprite(deadList_.back());
}

void TSpriteEngine::Clear() {
  FreeChildren();
  deadList_.clear();
}

void TSpriteEngine::FreeSprite(TSprite* sprite) {
  TSprite* parent = sprite->parent_;
  // Descendants that are marked dead leave the dead list here too, so Dead never meets a freed
  // pointer.
  sprite->FreeChildren();
  std::erase(deadList_, sprite);
  parent->RemoveFromDrawList(sprite);
  auto& siblings = parent->moveList_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [sprite](const auto& s) { return s.get() == sprite; });
  if (it != siblings.end()) siblings.erase(it);
}

}  // namespace felohop
