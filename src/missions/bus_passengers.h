#pragma once
// BusPassengers: the people riding a bus of the intro. When the bus has driven and come to a stop
// near the player's aeroplane, its doors open and the passengers step out and walk to the
// aeroplane, where they board (vanish). When the bus drives off again they are back in their
// seats, unseen. It watches its own object's motion, so the intro's sequence needs no call.
#include <vector>

#include "platform/core/engine.h"

namespace game {

using namespace platform;

class BusPassengers : public Component {
 public:
  std::vector<Ref<GameObject>> Walkers;  // inactive children of the bus, standing at its door
  float WalkSpeed = 1.4f;       // metres per second
  float StopSeconds = 0.4f;     // standing still this long after driving counts as arrived
  float BoardMetres = 4;        // a walker this close to the aeroplane boards it
  float ReachMetres = 150;      // the aeroplane must be this close for anyone to get out
  float StepSeconds = 0.6f;     // seconds of one stride's bob; walkers start a stride apart

  void Start() override;
  void Update() override;

  /// Whether the passengers are out (walking or boarded).
  bool Out() const { return out_; }

  static void describe(TypeInfo<BusPassengers>& t);

 private:
  void GetOut(const Transform& plane);
  void BackInSeats();

  struct Seat {
    Vec3 localPosition{0};
    Quat localRotation{kIdentity};
  };
  std::vector<Seat> seats_;
  Vec3 last_{0};
  float still_ = 0;        // seconds the bus has stood still
  bool drove_ = false;     // it moved since the passengers were last seated
  bool out_ = false;
  float walked_ = 0;       // seconds since getting out
};

}  // namespace game
