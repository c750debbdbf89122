// Everything a program built on the viewer library uses. The program
// defines Viskor_SetUp (viskor_gui_windows.hpp) and links the target
// viskor_gui, which holds the entry.
#pragma once

#include "viskor_cui.hpp"
#include "viskor_graphics.hpp"
#include "viskor_graphics_opengl.hpp"
#include "viskor_gui_windows.hpp"
#include "viskor_math.hpp"
#include "viskor_uims.hpp"
#include "viskor_utility.hpp"
#include "viskor_utility3d.hpp"
