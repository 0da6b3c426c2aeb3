#pragma once
// Small display parts of the shop pages and popups: the stat-bonus lists of a weapon and of a skin, the heart
// counter that shows while bought hearts fly in, the burst of stars that flies granted stars to their
// counter, and a floating text that rises, fades and removes itself.

#include <string>

#include "engine/audio/clip.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/scene/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/core/state/kinds.h"

namespace game {

/// One row of a stat list: a name and an amount.
class WeaponInfoTemplate : public engine::Component {
 public:
  engine::Ref<engine::UiText> nameText;
  engine::Ref<engine::UiText> quantityText;
  FIELDS(nameText, quantityText)
  METHODS(ChangeName, ChangeQuantity)

  void ChangeName(std::string name);
  void ChangeQuantity(std::string quantity);
};

/// The rows of a stat list: one per bonus above 0, as "Damage:", "Hp:" and "Armor:" with "+" and the number.
class StatInfoList : public engine::Component {
 public:
  engine::Ref<WeaponInfoTemplate> template_;  ///< The row copied for each bonus.
  engine::Ref<engine::Transform> content;     ///< The parent of the rows.
  FIELDS(template_, content)

 protected:
  void AddRows(int damage, int hp, int armor);
};

/// The bonuses of a weapon.
class WeaponInfoUI : public StatInfoList {
 public:
  void InitInfo(WeaponName weapon);
};

/// The bonuses of a skin.
class SkinInfoUI : public StatInfoList {
 public:
  void InitInfo(const std::string& skinName);
};

/// The heart total with the hero's portrait, shown while hearts fly in and hidden 2 s after the last.
class HeartBarUI : public engine::Component {
 public:
  static constexpr float kShowSeconds = 2;

  engine::Ref<engine::UiText> m_textHeart;
  engine::Ref<engine::UiImage> m_avatar;
  FIELDS(m_textHeart, m_avatar)

  /// (Re)starts the hide timer.
  void SetWaitForTurnOff();
  void OnUpdateHeart(int total);

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  engine::Routine WaitForTurnOff();

  engine::RoutineHandle m_waitForTurnOff;
};

/// Granted stars, one every 0.1 s, fly from here to the star counter.
class StarsAnimation : public engine::Component {
 public:
  engine::Ref<engine::UiImage> starImage;            ///< Copied for each star.
  engine::Ref<engine::Transform> starRectTransform;  ///< Where the stars fly to.
  engine::Asset<engine::AudioClip> getStarsSound;
  FIELDS(starImage, starRectTransform, getStarsSound)

  void OnGetStars(int quantity);

 protected:
  void OnCreate() override;

 private:
  engine::Routine ICreateStars(int quantity);
};

/// A text that rises to m_textFlyPosY in m_flyDuration while it fades out in m_fadeDuration, then is removed
/// with its object.
class FlyText : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> m_textFly;
  float m_textFlyPosY = 100;
  float m_flyDuration = 0.5f;
  float m_fadeDuration = 1;
  FIELDS(m_textFly, m_textFlyPosY, m_flyDuration, m_fadeDuration)

 protected:
  void OnStart() override;
};

}  // namespace game
