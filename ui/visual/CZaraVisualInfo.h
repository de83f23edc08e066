#pragma once
// The visual-info model: a container of visual objects saved as tag text.
// Every piece of the text is held by a record nested here (defined in a
// file of its own, CZaraVisualInfo<record>.h); the records carry settings
// only and never touch live objects.

#include "CZaraBaseInfo.h"

class CZaraVisualInfo : public CZaraBaseInfo {
public:
    class XData;
    class XImage;
    class XElement;
    class XElementChart;
    class XScrollBars;
    class XWinScrollBars;
    class XContainer;
    class XGaugeScale;
    class XGaugeData;
    class XGaugeColoredRange;
    class XGaugeLevelBar;
    class XGaugeElement;
    class XStaticGaugeElement;
    class XCircularScale;
    class XLinearScale;
    class XCircularColoredRange;
    class XLinearColoredRange;
    class XCircularPointer;
    class XKnobPointer;
    class XLinearPointer;
    class XElementCircular;
    class XElementKnob;
    class XElementAnalogClock;
    class XElementCircularProgress;
    class XElementLinear;
    class XElementNumeric;
    class XElementFrame;
    class XElementColor;
    class XElementText;
    class XElementImage;
    class XElementSwitch;
    class XDiagramID;
    class XDiagramAnchorPoint;
    class XDiagramArrow;
    class XDiagramTextData;
    class XDiagramElement;
    class XDiagramElementConnector;
    class XControlElement;
    class XTreeMapData;
    class XTreeMapNode;
    class XTreeMapGroup;
    class XElementTreeMap;
    class XWinUIBaseElement;
    class XWinUICaptionButton;
    class XWinUIGroupCaption;
    class XWinUITile;
    class XElementWinUITiles;
    class XElementDiagramConnector;
    class XElementDiagramConnectorShelf;
    class XElementDiagramConnectorElbow;
    class XElementDiagramShape;
    class XElementDiagramTable;
    class XElementDiagramImage;
    class XElementDiagramCustom;
    class XElementControlHost;
    class XElementControlEdit;
    class XElementControlGrid;
    struct XGridHeaderOptions;
    class XTagCloudData;
    class XElementTagCloud;

    CZaraVisualInfo();
    ~CZaraVisualInfo() override;

    // "DARO_CONTAINER" holding "HEADER" (with "VERSION") and "CONTAINER".
    // Without the root or the header the text is refused and nothing of
    // the document changes; a missing container leaves the defaults.
    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;

    XContainer& GetContainer() { return *m_pContainer; }
    const XContainer& GetContainer() const { return *m_pContainer; }

    // Records from an item's text, by its "ELEMENT_NAME" or "DATA_NAME";
    // NULL for an unknown or empty name. The caller owns the record.
    static XElement* CreateElement(const CString& strTag);
    static XData* CreateData(const CString& strTag);
    // Empty records by exact type name (NULL for an unknown one): every
    // kind, and the gauge, diagram and control kinds alone.
    static XElement* CreateElementByName(const CString& strName);
    static XGaugeElement* CreateGaugeElement(const CString& strName);
    static XDiagramElement* CreateDiagramElement(const CString& strName);
    static XControlElement* CreateControlElement(const CString& strName);
    static XData* CreateDataByName(const CString& strName);

private:
    XContainer* m_pContainer;  // owned
};
