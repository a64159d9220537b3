/*
 * Turns a gauge's needle from a flight reading in three steps: ReadValue picks the quantity,
 * AngleFor maps it to degrees, and Update applies the angle to the pose that Start stored. Start
 * has to run first, as it supplies that pose, the unit axis and the aircraft. Each angle is set
 * afresh from the rest pose, so no error builds up from frame to frame.
 */
#include "flight/wing/needle_instrument.h"

#include <cmath>

#include "flight/wing/aircraft.h"

namespace game {

namespace {

// v modulo 10, always 0 … 10.
float Decade(float v) { return v - std::floor(v / 10) * 10; }

}  // namespace

void NeedleInstrument::Start() {
  RotationAxis = Normalized(RotationAxis);
  InitialRotation = GetTransform().LocalRotation();
  Parent = GetTransform().Root().GetGameObject().GetComponent<Aircraft>();
  if (!Parent)
    Log("NeedleInstrument on \"" + GetTransform().Path() + "\": no Aircraft at the root of its tree; the needle rests");
}

float NeedleInstrument::ReadValue() const {
  const Aircraft* a = Parent.Get();
  if (!a) return 0;
  switch (Source) {
    case InstrumentSource::AirspeedKnots: return a->GetAirspeedKnots();
    case InstrumentSource::AltitudeThousandsFeet: return Decade(a->GetAltitudeThousandsFeet());
    // Decade keeps the needle on a 0 … 10 scale: 34.5 hundreds read 4.5, and −0.5 reads 9.5
    // because floor rounds down.
    case InstrumentSource::AltitudeHundredsFeet: return Decade(a->GetAltitudeHundredsFeet());
    case InstrumentSource::RateOfClimbFPM: return a->GetRateOfClimbFPM();
    case InstrumentSource::EngineRPM: return a->GetEngineRPM();
    case InstrumentSource::Heading: return a->GetHeadingDegrees();
    case InstrumentSource::Bank: {
      const float bank = a->GetBankDegrees();
      // A bank of 350° becomes −10°, so the needle passes smoothly through level instead of
      // jumping across the scale.
      return bank > 180 ? bank - 360 : bank;
    }
  }
  return 0;
}

float NeedleInstrument::AngleFor(float value) const {
  const float range = MaxValue - MinValue;
  // Equal ends would divide by zero, so the needle then stays at MinAngleDegrees. A reversed scale
  // works: from 10 to 0, a value of 2.5 gives −7.5 / −10 = 0.75.
  const float t = range != 0 ? Clamp01((value - MinValue) / range) : 0.0f;
  return MinAngleDegrees + (MaxAngleDegrees - MinAngleDegrees) * t;
}

void NeedleInstrument::Update() {
  if (!Parent) return;
  GetTransform().SetLocalRotation(InitialRotation * AngleAxis(AngleFor(ReadValue()), RotationAxis));
}

void NeedleInstrument::describe(TypeInfo<NeedleInstrument>& t) {
  t.Field("Source", &NeedleInstrument::Source)
      .Field("MinValue", &NeedleInstrument::MinValue)
      .Field("MaxValue", &NeedleInstrument::MaxValue)
      .Field("MinAngleDegrees", &NeedleInstrument::MinAngleDegrees)
      .Field("MaxAngleDegrees", &NeedleInstrument::MaxAngleDegrees)
      .Field("RotationAxis", &NeedleInstrument::RotationAxis);
}

void NeedleInstrument::RegisterEnums() {
  RegisterEnum<InstrumentSource>({{"AirspeedKnots", InstrumentSource::AirspeedKnots},
                                  {"AltitudeThousandsFeet", InstrumentSource::AltitudeThousandsFeet},
                                  {"AltitudeHundredsFeet", InstrumentSource::AltitudeHundredsFeet},
                                  {"RateOfClimbFPM", InstrumentSource::RateOfClimbFPM},
                                  {"EngineRPM", InstrumentSource::EngineRPM},
                                  {"Heading", InstrumentSource::Heading},
                                  {"Bank", InstrumentSource::Bank}});
}

}  // namespace game
