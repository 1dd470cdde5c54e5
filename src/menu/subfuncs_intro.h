// SubFuncs_Intro: the intro controller's companion on the same object. The intro has no
// choreography of its own, so it holds no behaviour; SceneManager_IntroScene looks it up.
#pragma once

#include "platform/component.h"

class SubFuncs_Intro : public engine::Component {};
