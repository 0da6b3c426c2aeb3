/*
 * Provides the small displays around the shop: stat lists, the heart bar, the star burst and the
 * floating text. The stat lists look up a weapon or skin in the configuration and share AddRows,
 * which appends one row per positive value. The heart bar and the star burst are driven by
 * controller events, and the bar can also be told to hide itself after a delay. Flying stars and
 * the floating text are temporary objects whose last tween destroys them.
 */
#include "game/ui/shop/shop_widgets.h"

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/config/config_loader.h"
#include "game/core/events/game_controller.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/main_model.h"
#include "game/player/weapons/weapon.h"
#include "game/ui/rewards/fade.h"

namespace game {

// ---- Stat lists ----

void WeaponInfoTemplate::ChangeName(std::string name) {
  if (nameText) nameText->SetText(std::move(name));
}

void WeaponInfoTemplate::ChangeQuantity(std::string quantity) {
  if (quantityText) quantityText->SetText(std::move(quantity));
}

// Appends to whatever is already listed and removes nothing, so a caller must run it once per
// list; the shop cards guard this with m_firstInit. Without a content transform the rows go under
// this object.
void StatInfoList::AddRows(int damage, int hp, int armor) {
  if (!template_) return;
  const std::pair<const char*, int> rows[] = {{"Damage:", damage}, {"Hp:", hp}, {"Armor:", armor}};
  for (const auto& [label, value] : rows) {
    // Zero and negative stats get no row: damage 5, hp 0 and armor 2 give "Damage: +5" and "Armor:
    // +2".
    if (value <= 0) continue;
    engine::Object& row = world().Instantiate(template_->object(), content ? content.get() : &transform());
    if (auto* info = row.GetComponent<WeaponInfoTemplate>()) {
      info->ChangeName(label);
      info->ChangeQuantity("+" + std::to_string(value));
    }
    // Activated after its texts are set, so the row appears already filled in.
    row.SetActive(true);
  }
}

void WeaponInfoUI::InitInfo(WeaponName weapon) {
  const GameConfigObject* config = ConfigLoader::Config();
  const WeaponConfig* row = config ? config->GetWeapon(weapon) : nullptr;
  // A weapon that is missing from the configuration, or has no weapon object to read base stats
  // from, leaves the list as it was.
  if (!row || !row->weapon) return;
  AddRows(row->weapon->baseDamage, row->weapon->baseHp, row->weapon->baseArmor);
}

void SkinInfoUI::InitInfo(const std::string& skinName) {
  const GameConfigObject* config = ConfigLoader::Config();
  const SkinConfig* row = config ? config->GetSkin(skinName) : nullptr;
  if (!row) return;
  AddRows(row->stats.damage, row->stats.hp, row->stats.armor);
}

// ---- The heart bar ----

void HeartBarUI::OnCreate() { Listen(MainController::updateHeartEvent, &HeartBarUI::OnUpdateHeart); }

void HeartBarUI::OnEnable() {
  // Adds no hearts. The label is written only in OnUpdateHeart, so the bar asks for an update
  // whenever it is shown.
  MainController::UpdateHeart(0);
  if (m_avatar) {
    if (const GameConfigObject* config = ConfigLoader::Config()) {
      m_avatar->SetSprite(config->GetPlayerAvatar(MainModel::currentSkin));
      m_avatar->SetNativeSize();
    }
  }
}

void HeartBarUI::OnUpdateHeart(int total) {
  if (m_textHeart) m_textHeart->SetText(std::to_string(total));
}

void HeartBarUI::SetWaitForTurnOff() {
  // Stops the previous countdown, which would otherwise hide the bar too early. After a second
  // grant the bar stays for the full kShowSeconds counted from that grant.
  StopRoutine(m_waitForTurnOff);
  m_waitForTurnOff = StartRoutine(WaitForTurnOff());
}

engine::Routine HeartBarUI::WaitForTurnOff() {
  co_await engine::Seconds(kShowSeconds);
  object().SetActive(false);
}

// ---- The star burst ----

void StarsAnimation::OnCreate() { Listen(GameController::getStarsEvent, &StarsAnimation::OnGetStars); }

// Each event starts its own routine, so a second burst can overlap the first without cutting it
// short.
void StarsAnimation::OnGetStars(int quantity) { StartRoutine(ICreateStars(quantity)); }

// Sends one star per unit with no upper limit. For 5 stars the first leaves after 0.1 seconds, the
// last after 0.5, and that one reaches the counter at about 1.3. The sound plays once per burst.
engine::Routine StarsAnimation::ICreateStars(int quantity) {
  co_await engine::Seconds(0.1f);
  if (getStarsSound) SoundManager::PlaySound(getStarsSound);
  for (int i = 0; i < quantity; ++i) {
    if (starImage) {
      engine::Object& copy = world().Instantiate(starImage->object(), &transform());
      copy.SetActive(true);
      engine::Ref<engine::Object> star = &copy;
      engine::Ref<engine::UiImage> image = copy.GetComponent<engine::UiImage>();
      const glm::vec3 from = transform().position();
      // The middle point is offset at random for each star, so the stars of one burst do not all
      // follow the same curve.
      const glm::vec3 bend = from + glm::vec3(static_cast<float>(engine::Random::Range(-1, 2)),
                                              static_cast<float>(engine::Random::Range(-1, 2)), 0);
      // Without a target the path ends where it began, so the star still plays its flight and
      // fade.
      const glm::vec3 to = starRectTransform ? starRectTransform->position() : from;
      copy.transform().SetPosition(from);
      Tweens()
          .Path(&copy.transform(), {from, bend, to}, 0.8f, engine::PathType::CatmullRom, 10)
          .SetEase(engine::Ease::InCubic)
          .OnComplete([this, star, image] {
            // The star may have been destroyed during the flight, so the ref is checked here and
            // again after the fade.
            if (!star) return;
            Tweens().Scale(&star->transform(), glm::vec3(2, 2, 1), 0.5f);
            if (!image) return;
            FadeGraphic(Tweens(), image.get(), 0, 0.5f).OnComplete([this, star] {
              if (star) world().Destroy(*star);
            });
          });
    }
    co_await engine::Seconds(0.1f);
  }
}

// ---- The floating text ----

void FlyText::OnStart() {
  if (!m_textFly) return;
  engine::Ref<engine::RectTransform> rect = m_textFly;
  rect->SetAnchoredPosition({0, 0});
  engine::Sequence& sequence = Tweens().Sequence();
  // Only y is animated. The setter reads x afresh at each step, so the rise leaves the horizontal
  // position alone.
  sequence.Append(Tweens().Float([rect] { return rect->anchoredPosition().y; },
                                 [rect](float y) {
                                   rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
                                 },
                                 m_textFlyPosY, m_flyDuration));
  if (auto* text = rect->object().GetComponent<engine::UiGraphic>()) {
    // Inserted at time 0, so the fade runs alongside the rise instead of after it.
    sequence.Insert(0, FadeGraphic(Tweens(), text, 0, m_fadeDuration));
  }
  // Destroys the whole object and not just the text, once the sequence with both tweens is over.
  // With a rise of 1 second and a fade of 0.6, that is after 1 second.
  sequence.OnComplete([this] { world().Destroy(object()); });
}

}  // namespace game
