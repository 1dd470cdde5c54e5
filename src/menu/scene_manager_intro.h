// SceneManager_intro: the controller of the camera fly-through scene "room". After 21 s the camera
// glides to the marker's position and turns to (0, -83, 0) over 2 s; 4 s later the screen is saved
// as "room_screenshot.png" in the data folder. The scene never leaves by itself.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class SceneManager_intro : public engine::Component {
  public:
    engine::Object* mainCam = nullptr;
    engine::Object* rood_camera_pos_obj = nullptr;  // its local position is the camera's target

    static void describe(engine::TypeBuilder<SceneManager_intro>& t);

    engine::Routine start() override;
};
