#pragma once

// The windows that the main window's menu and toolbar and the start-up window open, each
// declared beside its window.

#include "app/aboutwindow.h"
#include "app/creditswindow.h"
#include "app/webwindow.h"
#include "editor/datamanager.h"
#include "editor/viewoptions.h"
#include "files/importcpdwindow.h"
#include "files/openfilewindow.h"
#include "files/picturewindow.h"
#include "files/savewindow.h"
#include "gp2exe/configwindow.h"
#include "gp2exe/exporttogp2exe.h"
#include "gp2exe/gp2infowindow.h"
#include "gp2exe/importfromgp2exe.h"
#include "gp2exe/restoregp2stockvalues.h"
