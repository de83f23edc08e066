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
};
