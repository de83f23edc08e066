#pragma once
// Resource ids of the ribbon library (strings 17095-17319).

#define IDS_ZARA_RIBBON_SEPARATOR 17095
