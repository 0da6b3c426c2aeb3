#pragma once
// A living bomb that neither moves nor senses the hero, who walks through it. Blows never harm it; the
// first one lights its fuse. It ticks in its "danger" animation, faster near the end, then strikes itself
// with its full hit points, dies, and its death sets off a blast that hurts everything around.

#include <memory>

#include "engine/physics/collider.h"
#include "game/level/projectiles/bomb.h"
#include "game/player/combat/deal_damage.h"
#include "game/player/combat/monster.h"

namespace game {

class STMonsterGroundBoom : public STObjectMonster {
 public:
  static constexpr const char* ANIM_DANGER = "danger";
  /// The last seconds of the fuse tick fast (at most a third of it).
  static constexpr float kFastTickSeconds = 1.5f;

  float m_explosionTime = 5;  ///< Seconds of the fuse.
  int m_bodyDamage = 10;
  engine::Ref<STObjectDealDamage> m_bodyDamageDealer;
  int m_bombDamage = 40;
  engine::Ref<STObjectBomb> bomb;            ///< A child: the blast, off until the end.
  engine::Ref<engine::Collider> m_collider;  ///< Made to ignore the hero's colliders.
  engine::Ref<engine::Object> m_body;
  engine::Asset<engine::AudioClip> m_audioTiktok;
  engine::Asset<engine::AudioClip> m_audioTiktokFast;
  engine::Asset<engine::AudioClip> m_audioExplode;
  FIELDS(m_explosionTime, m_bodyDamage, m_bodyDamageDealer, m_bombDamage, bomb, m_collider, m_body,
         m_audioTiktok, m_audioTiktokFast, m_audioExplode)
  METHODS(OnBounce)

  bool lit() const { return m_hitted; }

  void OnHit(const std::shared_ptr<DamageDealerInfo>& attackerInfor) override;
  void OnResumeAfterHit() override {}
  void OnDeadFinish() override;
  void PlayerInRange(const engine::Ref<engine::Collider>& /*other*/) override {}
  void PlayerOutRange(const engine::Ref<engine::Collider>& /*other*/) override {}
  void StartBehaviour() override;
  void PauseBehaviour() override;
  void OnBounce(glm::vec2 velocity);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::Routine IIgnoreHero();
  engine::Routine IActive();
  void EndSound(engine::Ref<engine::Object>& sound);

  std::shared_ptr<DamageDealerInfo> m_damageDealerInfor;
  bool m_hitted = false;
  engine::Ref<engine::Object> m_soundTiktok;
  engine::Ref<engine::Object> m_soundTiktokFast;
  engine::Ref<engine::Object> m_soundExplode;
};

}  // namespace game
