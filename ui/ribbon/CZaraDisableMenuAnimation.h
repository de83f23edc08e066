#pragma once
// Switches the popup menus' opening animation off for its own lifetime:
// a key tip or a key handed to a panel opens its popup at once. The saved
// setting comes back resolved (following the system becomes what the
// system asked for at that moment).

class CZaraDisableMenuAnimation {
public:
    CZaraDisableMenuAnimation();
    ~CZaraDisableMenuAnimation();
    CZaraDisableMenuAnimation(const CZaraDisableMenuAnimation&) = delete;
    CZaraDisableMenuAnimation& operator=(const CZaraDisableMenuAnimation&) = delete;

protected:
    int m_nSavedAnimationType;
};
