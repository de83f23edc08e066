#pragma once
// Resource ids of the dialogs' sample window.

#define IDD_SAMPLE 140
#define IDC_SAMPLE_LABEL 1101
#define IDC_SAMPLE_BOUND 1102
#define IDC_SAMPLE_PUSH 1103
#define IDC_SAMPLE_CHECK 1104
#define IDC_SAMPLE_RADIO1 1105
#define IDC_SAMPLE_RADIO2 1106
#define IDC_SAMPLE_LINK 1107
#define IDC_SAMPLE_GROUP 1108
