#pragma once
// Resources of the engine test program (EngineTestResources.rc).
#define IDS_ENGINE_TEST_LONG_TIP 300
