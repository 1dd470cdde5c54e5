// Persist_across_scenes: keeps its object, a root object of its scene, alive with all its components
// and children across every later scene change (the advert object "0_Admager" carries it).
#pragma once

#include "platform/component.h"

class Persist_across_scenes : public engine::Component {
  public:
    void created() override;
};
