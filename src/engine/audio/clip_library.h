#pragma once
// The game's clips, one for each recipe under content/sound/ ("sound/ui/click.yaml" is the clip "ui/click").
//
// Where rendering happens: effects are rendered by verov-pack at build time into the pack, beside their
// recipes ("sound/click.pcm"), so loading one is a copy and playing one for the first time costs nothing.
// Music is rendered here, on a worker thread, when first asked for or when PrepareMusic() asks for all of
// it: rendered music is far too large to ship (some 10 MiB a minute of stereo), and a render takes a few
// hundred milliseconds that no frame waits for. A music clip's length is known at once, so is-playing never
// waits either; its sound starts as soon as the render is done. Without a pack (tests, tools), effects are
// rendered when first asked for, a millisecond or two each.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/content_library.h"
#include "engine/audio/clip.h"

namespace engine {

class Content;

/// Its clips stay until the library goes (the game's: until the process ends), so handles never dangle.
class AudioClipLibrary : public ContentLibrary<AudioClip> {
 public:
  explicit AudioClipLibrary(const Content& content);

  /// The library over Content::Game(); the resolver of Asset<AudioClip> fields in content.
  static AudioClipLibrary& Game();

  /// Starts rendering every piece of music in the background.
  void PrepareMusic();
  /// The rendered effects to put in the pack: file name ("sound/click.pcm") to contents.
  std::map<std::string, std::string> RenderEffects();

  /// The pack's form of a rendered clip, stamped with its recipe's checksum so that a stale one is ignored.
  static std::string EncodePcm(const AudioClip& clip, std::string_view recipe);
  static std::unique_ptr<AudioClip> DecodePcm(std::string name, std::string_view data,
                                              std::string_view recipe);
};

}  // namespace engine
