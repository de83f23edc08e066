#pragma once
// Resource ids of the toolbars library (strings 16001-17311).
