/*
 * Keeps a chart's mouse settings as plain integers. SetPreset clears the record through Reset and
 * then writes the fields its preset needs, so nothing of an earlier preset survives. Single fields
 * can be changed afterwards, but m_nPreset goes on holding the last number given to SetPreset.
 */
#pragma once
// Which mouse buttons and keys zoom, pan, select and magnify a chart.
// Buttons: 0 the first, 1 the second, -1 none. Keys: a virtual-key code,
// 0 none needed, -1 not configured.

#include <afx.h>

struct DAROChartMouseConfig {
    // Presets.
    enum { PRESET_NONE = 0, PRESET_WHEEL_ZOOM_PAN = 1, PRESET_MAGNIFIER = 2, PRESET_SELECTION_ZOOM = 3 };
    // Wheel actions.
    enum { WHEEL_NONE = 0, WHEEL_ZOOM = 1, WHEEL_SCROLL = 2 };

    int m_nSelectionButton;
    int m_nSelectionKey;
    int m_nZoomButton;
    int m_nZoomKey;
    int m_nUnzoomKey;
    int m_nMagnifyInButton;
    int m_nMagnifyOutButton;
    int m_nMagnifyInKey;
    int m_nMagnifyOutKey;
    int m_nZoomStep;
    int m_nZoom3DDivisor;
    int m_nPanButton;
    int m_nPanKey;
    int m_nWheelAction;
    int m_nWheelKey;
    int m_nPreset;

    // The fields have no initialisers of their own; SetPreset gives each one its first value, so a
    // new field must be set in Reset.
    explicit DAROChartMouseConfig(int nPreset = PRESET_NONE) { SetPreset(nPreset); }

    // Leaves m_nPreset alone: a direct call clears the settings but keeps the former preset
    // number.
    void Reset()
    {
        m_nSelectionButton = m_nSelectionKey = -1;
        m_nZoomButton = m_nZoomKey = m_nUnzoomKey = -1;
        m_nMagnifyInButton = m_nMagnifyOutButton = m_nMagnifyInKey = m_nMagnifyOutKey = -1;
        m_nZoomStep = 2;
        m_nZoom3DDivisor = 2;
        m_nPanButton = m_nPanKey = -1;
        m_nWheelAction = WHEEL_NONE;
        m_nWheelKey = -1;
    }

    // An unknown preset leaves the reset record.
    void SetPreset(int nPreset)
    {
        Reset();
        m_nPreset = nPreset;
        switch (nPreset) {
        case PRESET_WHEEL_ZOOM_PAN:
            m_nWheelAction = WHEEL_ZOOM;
            m_nPanButton = 0;
            m_nPanKey = 0;
            break;
        case PRESET_MAGNIFIER:
            m_nMagnifyInButton = 0;
            m_nMagnifyInKey = 0;
            m_nMagnifyOutButton = 1;
            m_nMagnifyOutKey = 0;
            m_nWheelAction = WHEEL_SCROLL;
            m_nWheelKey = VK_CONTROL;
            break;
        case PRESET_SELECTION_ZOOM:
            m_nZoomButton = 0;
            m_nZoomKey = 0;
            // VK_MENU is the Alt key: button 0 zooms with no key needed, and Alt is the unzoom
            // key.
            m_nUnzoomKey = VK_MENU;
            m_nWheelAction = WHEEL_SCROLL;
            m_nWheelKey = VK_CONTROL;
            break;
        default:
            break;
        }
    }
};
