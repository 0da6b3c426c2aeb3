/*
 * Registers the component classes of the level's offers with the registry it is given. Bases stand
 * before the classes derived from them, as with Dropable and ObjectGoldPotion, or ObjectNPC and
 * ObjectNPCSaler.
 */
#include "game/level/offers/register.h"

#include "engine/scene/reflect.h"
#include "game/level/offers/ads_pickup.h"
#include "game/level/offers/cracking_box.h"
#include "game/level/offers/dash_orb.h"
#include "game/level/offers/gold_potion.h"
#include "game/level/offers/item_dropper.h"
#include "game/level/offers/native_ad_board.h"
#include "game/level/offers/npc.h"
#include "game/level/offers/rolling_ball.h"
#include "game/level/offers/try_on.h"
#include "game/level/offers/winged_box.h"

namespace game {

void RegisterOfferComponents(engine::Registry& registry) {
  REGISTER(ObjectCrackingBox);
  REGISTER(Dropable);
  REGISTER(ItemDropper);
  REGISTER(STObjectBallBigMike);
  REGISTER(ObjectDashCollectible);
  REGISTER(WingedBox);
  REGISTER(AdsPickup);
  REGISTER(ObjectAds);
  REGISTER(ObjectAdsPath);
  REGISTER(ObjectAdsPathChild);
  REGISTER(ObjectAdsTokenIngame);
  // TryOnBox leaves Try pure virtual, so it cannot be instantiated itself; it contributes the
  // m_spine field that the three sticks below inherit.
  REGISTER(TryOnBox);
  REGISTER(ObjectAdsSkinStick);
  REGISTER(ObjectAdsWeaponStick);
  REGISTER(ObjectAdsComboStick);
  REGISTER(ObjectGoldPotion);
  REGISTER(ObjectPubscaleAd);
  REGISTER(ObjectNPC);
  REGISTER(ObjectNPCSaler);
}

}  // namespace game
