// The sprite engine: a tree of sprites that the game moves, collides, draws
// in Z order and purges once per frame. Plain C++; drawing goes to a TSurface.
//
// Ownership: every sprite is owned by its parent's move list (the engine owns
// the tree). Everything else holds plain pointers and must let go of a sprite
// when it is freed. Inside a move pass sprites are only marked dead (`Kill`);
// the engine's `Dead` frees them afterwards.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/image_list.h"
#include "engine/surface.h"

namespace felohop {

class TSpriteEngine;

// Whatever the game hangs on the engine for its actors to find (the game's
// main form). Only a base for that type; the engine never calls it.
class TSpriteOwner {
 protected:
  TSpriteOwner() = default;
  ~TSpriteOwner() = default;
};

// Receives a sprite's fields by name for the replay dump.
class TFieldWriter {
 public:
  virtual ~TFieldWriter() = default;
  virtual void Int(std::string_view name, int64_t value) = 0;
  virtual void Double(std::string_view name, double value) = 0;
  virtual void Bool(std::string_view name, bool value) = 0;
  virtual void String(std::string_view name, std::string_view value) = 0;
  virtual void Null(std::string_view name) = 0;
};

class TSprite {
 public:
  // Creates a sprite of class T under parent and hands it to the parent's
  // lists: appended to the move list, inserted into the draw list by Z.
  // The constructor of T runs first and may already set Z, images and so on.
  template <typename T, typename... Args>
  static T* Create(TSprite* parent, Args&&... args) {
    std::unique_ptr<T> sprite(new T(parent, std::forward<Args>(args)...));
    T* raw = sprite.get();
    parent->Adopt(std::move(sprite));
    return raw;
  }

  TSprite(const TSprite&) = delete;
  TSprite& operator=(const TSprite&) = delete;
  virtual ~TSprite();

  // Virtual operations, in the order the game's classes override them.
  virtual void Touch(TSprite* sprite, bool& done);
  virtual void Render();
  virtual void Advance(int moveUnits);
  virtual TRect GetBox() const;
  virtual bool AcceptsTouch(TSprite* sprite);

  // The class name written to the replay dump, and the class's own fields.
  virtual const char* ClassName() const { return "TSprite"; }
  virtual void DumpFields(TFieldWriter& out) const;

  // Marks the sprite for removal at the engine's next purge; marking twice
  // does nothing more. The sprite stays in the tree until then.
  void Kill();
  // Moves this sprite, then the children it had when its own Advance ended.
  void Move(int moveUnits);
  // Draws this sprite when its box overlaps the surface, then its children in Z order.
  void Draw();
  // Runs a collision walk with this sprite as subject; returns the number of hits.
  int TouchWalk();

  double AbsX() const;
  double AbsY() const;
  TRect Box() const { return GetBox(); }

  int Z() const { return z_; }
  // Re-sorts the sprite among its siblings; setting the current value does nothing.
  void SetZ(int z);

  TSpriteEngine* Root() const { return engine_; }
  TSprite* Parent() const { return parent_; }
  int Count() const { return static_cast<int>(moveList_.size()); }
  TSprite* Items(int index) const { return moveList_[index].get(); }
  int DrawCount() const { return static_cast<int>(drawList_.size()); }
  TSprite* DrawItems(int index) const { return drawList_[index]; }

  bool Doomed = false;
  bool Touchable = true;
  bool Movable = true;
  bool Visible = true;
  double X = 0;
  double Y = 0;
  int Width = 0;
  int Height = 0;

 protected:
  explicit TSprite(TSprite* parent);

 private:
  friend class TSpriteEngine;
  void Adopt(std::unique_ptr<TSprite> child);
  void InsertIntoDrawList(TSprite* child);
  void RemoveFromDrawList(TSprite* child);
  // Frees children, last first, each leaving the engine's dead list.
  void FreeChildren();
  void Walk(TSprite* other);

  TSpriteEngine* engine_;
  TSprite* parent_;
  int z_ = 0;
  std::vector<std::unique_ptr<TSprite>> moveList_;  // creation order; owns the children
  std::vector<TSprite*> drawList_;                  // ascending Z
};

class TImageSprite : public TSprite {
 public:
  explicit TImageSprite(TSprite* parent) : TSprite(parent) {}

  // The animation step, then nothing else.
  void Advance(int moveUnits) override;
  // Draws Sheet's pattern FrameBase + trunc(FramePos), centred in the box.
  void Render() override;
  const char* ClassName() const override { return "TImageSprite"; }
  void DumpFields(TFieldWriter& out) const override;

  // Takes a picture: Sheet, Width and Height (the pattern size).
  void SetSheet(const TPictureItem& picture);

  int FrameCount = 0;
  bool FrameLoop = false;
  double FramePos = 0;
  double FrameSpeed = 0;
  int FrameBase = 0;
  const TPictureItem* Sheet = nullptr;
  bool PixelTest = false;
  bool Tiled = false;
  bool Transparent = true;
};

class TSpriteEngine : public TSprite {
 public:
  // owner: whatever the game hangs on the engine for its actors to find.
  explicit TSpriteEngine(TSpriteOwner* owner = nullptr);
  ~TSpriteEngine() override;

  const char* ClassName() const override { return "TSpriteEngine"; }
  TRect GetBox() const override { return {0, 0, 0, 0}; }

  // Frees every sprite marked dead, the last marked first.
  void Dead();
  // Frees every sprite of the tree, the most recently created first.
  void Clear();
  // Frees one sprite directly (outside a move pass only), with its children.
  void FreeSprite(TSprite* sprite);

  // The surface Draw renders on; nothing is drawn while it is null.
  void SetSurface(TSurface* surface) { surface_ = surface; }
  TSurface* Surface() const { return surface_; }
  TSpriteOwner* Owner() const { return owner_; }
  const std::vector<TSprite*>& DeadList() const { return deadList_; }

 private:
  friend class TSprite;
  TSpriteOwner* owner_;
  TSurface* surface_ = nullptr;
  std::vector<TSprite*> deadList_;
  // State of the collision walk under way.
  int hitCount_ = 0;
  bool done_ = false;
  TSprite* subject_ = nullptr;
  TRect subjectBox_;
};

}  // namespace felohop
