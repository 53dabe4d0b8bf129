#include "state/SaveRecord.h"

#include "platform/Portable.h"

namespace eb {
namespace {

bool sameBits(float a, float b) {
    return bitCast<std::uint32_t>(a) == bitCast<std::uint32_t>(b);
}

}  // namespace

bool SaveRecord::operator==(const SaveRecord& o) const {
    return isGameStartedFirstTime_ == o.isGameStartedFirstTime_ &&
           sameBits(playerDamage_, o.playerDamage_) && sameBits(playerCritic_, o.playerCritic_) &&
           sameBits(playerHealth_, o.playerHealth_) && sameBits(playerDefense_, o.playerDefense_) &&
           playerUpLevel_ == o.playerUpLevel_ && petUpLevel_ == o.petUpLevel_ &&
           sameBits(petDamage_, o.petDamage_) && sameBits(petCritic_, o.petCritic_) &&
           inGameGold_ == o.inGameGold_ && itemRedStone_ == o.itemRedStone_ &&
           itemPetEgg_ == o.itemPetEgg_ && itemKey_ == o.itemKey_ &&
           itemStamina_ == o.itemStamina_ && levels_ == o.levels_ && gStar_ == o.gStar_ &&
           currentLevelNumber_ == o.currentLevelNumber_ &&
           currentBossNumber_ == o.currentBossNumber_ && gameName_ == o.gameName_ &&
           sameBits(gameSound_, o.gameSound_) && sameBits(gameEffect_, o.gameEffect_) &&
           potHp_ == o.potHp_ && potAtk_ == o.potAtk_ && achievementTemp_ == o.achievementTemp_ &&
           achievementStatus_ == o.achievementStatus_ &&
           achievementBuyStatus_ == o.achievementBuyStatus_ && goGameStatus_ == o.goGameStatus_ &&
           codeStatus_ == o.codeStatus_ && giftTime_ == o.giftTime_ &&
           rewardTime_ == o.rewardTime_ && inPlayStockGold_ == o.inPlayStockGold_ &&
           inPlayStockMonster_ == o.inPlayStockMonster_ &&
           sameBits(atkSkillTemp_, o.atkSkillTemp_) && gift1000_ == o.gift1000_ &&
           gift5000_ == o.gift5000_ && sameBits(bossCurrentTime01_, o.bossCurrentTime01_) &&
           sameBits(bossCurrentTime02_, o.bossCurrentTime02_) &&
           sameBits(bossCurrentTime03_, o.bossCurrentTime03_) && openMenuShop_ == o.openMenuShop_ &&
           rewardGiveGoldBool_ == o.rewardGiveGoldBool_ && voteBool_ == o.voteBool_;
}

}  // namespace eb
