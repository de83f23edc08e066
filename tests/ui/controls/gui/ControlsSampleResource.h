#pragma once
// Resource ids of the basic controls' sample window.

#define IDD_CONTROLS_SAMPLE 150
#define IDC_CS_LABEL 1201
#define IDC_CS_EDIT 1202
#define IDC_CS_COMBO 1203
#define IDC_CS_NUMBER 1204
#define IDC_CS_SPIN 1205
#define IDC_CS_SCROLL 1206
