// Stand-in bodies of the player family until the player is built; the
// player family's own files replace this file.
#include "game/play/player/hero_player.h"
#include "game/play/player/player_manage.h"

#include "game/play/run/generators.h"
#include "game/play/effects/player_attack_effect.h"

Player::Player(const Vamt::Vect<double>& start, int drawLayer,
               const std::shared_ptr<Vamt::Input>& input)
    : Vamt::GeneralObj(drawLayer, 2), input(input), position(start) {}
Player::~Player() = default;
void Player::Draw() {}
void Player::Die() {}
bool Player::Update() { return !dead; }
bool PlayerManage::Update() { return Vamt::TypeManage<Player>::Update(); }
HeroPlayer::HeroPlayer(const Vamt::Vect<double>& start, int drawLayer,
                       const std::shared_ptr<Vamt::Input>& input)
    : Player(start, drawLayer, input) {}
void HeroPlayer::Draw() {}
void HeroPlayer::Die() {}
void HeroPlayer::OnLand() {}
bool HeroPlayer::Update() { return !dead; }
