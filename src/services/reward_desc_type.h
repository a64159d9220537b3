#pragma once
// RewardDescType: the kind of reward the coin pop-up thanks the player for; the numbers are the
// ones stored and compared.
namespace game {

enum class RewardDescType { WelcomeGift = 0, WatchVideo = 1, Sharing = 2, Rating = 3, Notification = 4, Other = 5 };

}  // namespace game
