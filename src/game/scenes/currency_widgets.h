#pragma once
// The home screen's currency widgets. The coin and star counters roll their number to each total that the
// menu hub announces (the coin counter also opens the shop). The bonus widgets play a fly-in when coins or
// hearts are granted as a bonus: a panel shows "+" and the amount, and icons fly from it to the coin counter
// or the avatar, each landing raising the shown number a step. The hub has changed the totals already.

#include "engine/audio/clip.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

namespace game {

/// A number that rolls to each new total in a second.
class RollingCounter : public engine::Component {
 public:
  static constexpr float kRollSeconds = 1;
  int shown() const { return m_current; }

 protected:
  void Roll(engine::UiText* text, int total);

 private:
  int m_current = 0;
  engine::Ref<engine::Tween> m_tween;
};

class CoinBarUI : public RollingCounter {
 public:
  engine::Ref<engine::UiText> m_textCoin;
  FIELDS(m_textCoin)
  METHODS(ShopOnclick)
  void OnUpdateCoin(int total) { Roll(m_textCoin.get(), total); }
  void ShopOnclick();

 protected:
  void OnCreate() override;
  void OnStart() override;
};

class StarBarUI : public RollingCounter {
 public:
  engine::Ref<engine::UiText> m_textStar;
  FIELDS(m_textStar)
  void OnUpdateStar(int total) { Roll(m_textStar.get(), total); }

 protected:
  void OnCreate() override;
  void OnStart() override;
};

/// The flights of one bonus: copies of the panel's "icon" fly to a target, one every 0.1 s.
class BonusFlyIn : public engine::Component {
 public:
  static constexpr float kInterval = 0.1f;
  static constexpr float kFlySeconds = 0.8f;
  static constexpr float kHideAfterSeconds = 1;

 protected:
  struct Flight {
    engine::Object* panel = nullptr;
    engine::Transform* layer = nullptr;
    engine::Transform* target = nullptr;
    float sideways = -1;   ///< The path bends this way.
    float startScale = 3;  ///< Copies grow in from this scale...
    float landScale = 3;   ///< ...and swell to this one as they fade on arrival.
    engine::Asset<engine::AudioClip> madeClip, landClip;
  };
  /// Shows the panel with "+" and the amount in its text child.
  static void ShowPanel(engine::Object* panel, std::string_view textChild, int amount);
  /// Sends `count` copies; `landed(k)` runs when copy k (from 1) has faded.
  engine::Routine Fly(Flight flight, int count, std::function<void(int)> landed);
};

class BonusCoinUI : public BonusFlyIn {
 public:
  /// At most this many coins fly; each stands for an equal share.
  static constexpr int kMaxIcons = 10;
  engine::Ref<engine::Object> m_bonusCoin;  ///< With "text-coin-value" and "icon".
  engine::Ref<engine::Transform> m_layerEffect;
  engine::Asset<engine::AudioClip> m_audioCollectCoin;
  engine::Asset<engine::AudioClip> m_audioBonus;
  engine::Asset<engine::AudioClip> m_audioRainCoin;
  FIELDS(m_bonusCoin, m_layerEffect, m_audioCollectCoin, m_audioBonus, m_audioRainCoin)

  void OnBonusCoin(int amount);
  /// The total shown after landing k of n for a bonus: an equal share a landing, halves to even.
  static int LandingTotal(int start, int amount, int icons, int k);

 protected:
  void OnCreate() override;

 private:
  engine::Routine BonusCoin(int coin);
};

class BonusHeartUI : public BonusFlyIn {
 public:
  engine::Ref<engine::Object> m_bonusHeart;  ///< With "text-heart-value" and "icon".
  engine::Ref<engine::Transform> m_layerEffect;
  engine::Asset<engine::AudioClip> m_audioBonus;
  engine::Asset<engine::AudioClip> m_audioCollect;
  FIELDS(m_bonusHeart, m_layerEffect, m_audioBonus, m_audioCollect)

  void OnBonusHeart(int amount);

 protected:
  void OnCreate() override;

 private:
  engine::Routine BonusHeart(int heart);
};

}  // namespace game
