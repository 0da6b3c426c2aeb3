#pragma once
// Rewarded pickups: winged boxes of hearts, coins, the coin magnet or the big rolling ball (and, on a path,
// a teleport). ObjectAds stays where it is placed; ObjectAdsPath flies ahead of the hero along its points,
// one point each time he reaches its proximity trigger. ObjectAdsTokenIngame is a plain token that goes
// when touched.

#include <glm/glm.hpp>
#include <vector>

#include "engine/render/renderers.h"
#include "engine/render/sprite.h"
#include "game/level/offers/winged_box.h"

namespace game {

/// What both rewarded pickups share: the reward by its kind, the label, the icon and the coin text.
class AdsPickup : public WingedBox {
 public:
  /// The rewards, numbered as the pickups' types.
  enum class Kind { Heart = 0, Coin = 1, Magnet = 2, BigMike = 3, Teleport = 4 };

  /// The floating coin text rises this far above the pickup in its rise time, then fades.
  static constexpr float kCoinTextRise = 1.5f;
  static constexpr float kCoinTextRiseTime = 0.5f;
  static constexpr float kCoinTextFadeTime = 0.5f;

  int m_quantity = 1;                                    ///< Hearts, or picked coins (shown as five each).
  engine::Ref<engine::SpriteRenderer> m_sprite;          ///< The reward's icon.
  engine::Ref<engine::TextRenderer> m_text;              ///< The amount label.
  std::vector<engine::Asset<engine::Sprite>> m_sprites;  ///< One icon per type, by its number.
  engine::Ref<engine::Object> m_textCointEffect;         ///< The coin reward's floating text.
  FIELDS(m_quantity, m_sprite, m_text, m_sprites, m_textCointEffect)
  METHODS(CollectReward, UpdateText, UpdateSprite)

  /// Pays the reward and removes the pickup.
  void CollectReward();
  void UpdateText();
  /// The icon of the type, then the label.
  void UpdateSprite();
  void ShowCoinEffect();
  void DropItemBigMike();

 protected:
  virtual Kind kind() const = 0;
  /// Whether the floating coin text shows before the heads-up display's coins fly.
  virtual bool CoinTextFirst() const = 0;

  std::string_view Placement() const override;
  void OnWatched() override;
  void Claim() override { CollectReward(); }
};

class ObjectAds : public AdsPickup {
 public:
  enum class Type { Heart = 0, Coin = 1, Magnet = 2, BigMike = 3 };

  Type m_spriteType = Type::Heart;
  FIELDS(m_spriteType)

 protected:
  Kind kind() const override { return static_cast<Kind>(m_spriteType); }
  bool CoinTextFirst() const override { return true; }

 private:
  void OnStart() override;
};

class ObjectAdsPath : public AdsPickup {
 public:
  enum class Type { Heart = 0, Coin = 1, Magnet = 2, BigMike = 3, Teleport = 4 };
  /// Seconds of game time after a flight starts before its virtual camera shows.
  static constexpr float kCameraDelay = 1;
  static constexpr const char* VISION = "vision";

  Type m_spriteType = Type::Heart;
  std::vector<glm::vec3> m_path;  ///< World points, flown to in order.
  engine::Ref<engine::Object> m_virtualCam;
  engine::Ref<engine::Object> m_vision;  ///< The child "vision", hidden during a flight.
  float m_moveTime = 3;                  ///< Seconds a flight takes.
  glm::vec3 m_destination{0, 0, 0};      ///< Where the teleport reward sends the hero.
  int m_pointIndex = 0;                  ///< The next point.
  FIELDS(m_spriteType, m_path, m_virtualCam, m_vision, m_moveTime, m_destination, m_pointIndex)
  METHODS(MoveToNextPoint)

  /// Flies to the next point, unless the last was reached or a flight is on its way.
  void MoveToNextPoint();
  const std::vector<glm::vec3>& GetPath() const { return m_path; }
  void UpdatePath(glm::vec3 value, int index);
  glm::vec3 GetDestination() const { return m_destination; }
  void UpdateDestination(glm::vec3 des) { m_destination = des; }
  bool flying() const { return m_flying; }

 protected:
  Kind kind() const override { return static_cast<Kind>(m_spriteType); }
  bool CoinTextFirst() const override { return false; }
  bool BodyOnly() const override { return false; }

 private:
  void OnStart() override;
  engine::Routine DelayMoveCam();

  bool m_flying = false;
};

/// The proximity trigger of a path pickup: the hero reaching it sends the pickup on.
class ObjectAdsPathChild : public engine::Component {
 public:
  engine::Ref<ObjectAdsPath> m_parent;
  FIELDS(m_parent)

 private:
  void OnTriggerEnter(engine::Collider& other) override;
};

class ObjectAdsTokenIngame : public engine::Component {
 public:
  bool m_collected = false;
  FIELDS(m_collected)

 private:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game

ENUM_NAMES(game::ObjectAds::Type, Heart, Coin, Magnet, BigMike);
ENUM_NAMES(game::ObjectAdsPath::Type, Heart, Coin, Magnet, BigMike, Teleport);
