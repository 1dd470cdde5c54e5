// The two development test scenes: "test" (SceneManager_test) and "test_read" (sceneManager_test_read).
// No screen opens them; they are run by name (tarot --headless --scene test).
#pragma once

#include "platform/component.h"

// When its scene starts: sets the target frame rate to 60. Nothing every frame.
class SceneManager_test : public engine::Component {
  public:
    engine::Routine start() override;
};

// When its scene starts: logs the entry count of the card name list, the built-in text resource
// "ordavi", and the record count of that text parsed as a card database. Errors are not caught:
// they end the start sequence, and the engine logs them.
class sceneManager_test_read : public engine::Component {
  public:
    engine::Routine start() override;
};
