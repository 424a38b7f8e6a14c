// The program entry: start-up and the event loop under one exception guard.
#pragma once

int RunStrahomir();
