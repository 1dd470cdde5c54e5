// SceneManager_IntroScene: the controller of "1_Intro", the first screen. The intro video plays by
// itself; two seconds after the scene starts the skip button has slid into view and takes taps, a
// 20-second timer starts, and the card database synchronisation (the Download_db_manager on the same
// object) runs. The skip action leaves for the menu "3_select" when the synchronisation has ended
// with a usable database, else for the download screen "2_download"; the timer requests
// "2_download" and then performs the skip action in the same frame. With the reader's
// "offline_readings" choice on, a synchronisation that has failed while a usable database is stored
// also leaves for the menu, which then says that it is offline.
#pragma once

#include "menu/subfuncs_intro.h"
#include "platform/component.h"
#include "platform/object.h"

class SceneManager_IntroScene : public engine::Component {
  public:
    engine::Object* skipBtn = nullptr;   // carries the UIButtonMessage that sends onClick_skip
    SubFuncs_Intro* subfuncs = nullptr;  // looked up on this object when the scene starts

    static void describe(engine::TypeBuilder<SceneManager_IntroScene>& t);

    // Switches the skip button's message off and sets the frame rate to 60.
    void created() override;
    // The intro start sequence: the skip button slides in, then the timer and the synchronisation.
    engine::Routine start() override;
    // The end-of-intro timer.
    engine::Routine IEnum_update_checkVDO_end();
    // The skip decision: "3_select" when the synchronisation is done and usable (or has failed, with
    // offline readings on and a usable stored database), else "2_download".
    void onClick_skip();
};
