#pragma once
// The full-screen "weapon collected" effect of the game screen: when a skin and weapon pair is obtained in a
// level, the pair is shown once in a flourish while touches are held back. It answers an event, not the
// popup manager.

#include <string>

#include "engine/audio/clip.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/skeleton/skeleton_animation.h"

namespace game {

class PopupCollectSkillEffect : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> m_skeleton;
  engine::Ref<engine::Object> m_blockInput;  ///< Swallows touches while the effect shows.
  engine::Asset<engine::AudioClip> m_audio;
  FIELDS(m_skeleton, m_blockInput, m_audio)

  void OnShow(std::string skin, std::string weapon);
  bool showing() const { return m_showing; }

 protected:
  void OnCreate() override;

 private:
  void Hide();
  bool m_showing = false;
};

}  // namespace game
