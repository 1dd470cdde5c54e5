// Every component type of the app registered with the engine, as the program registers them at
// start. The registry outlives each test of a binary, so a fixture that registered only its own
// layer's types would see a scene change refused or taken depending on which tests ran before it;
// with all of them every scene change a screen asks for loads the real next scene.
#pragma once

#include "ads/register.h"
#include "data/register.h"
#include "menu/register.h"
#include "present/register.h"
#include "reading/register.h"

namespace test_support {

inline void register_app_components() {
    register_data_components();
    register_present_components();
    register_ads_components();
    register_menu_components();
    register_reading_components();
}

}  // namespace test_support
