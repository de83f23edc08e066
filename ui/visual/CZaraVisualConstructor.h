#pragma once
// Turns visual-info element records back into live visual objects,
// applying each field through the objects' own setters.

#include "CZaraVisualInfo.h"

class CZaraBaseTreeMapNode;
class CZaraBaseVisualObject;
class CZaraDiagramVisualObject;
class CZaraWndHostVisualObject;
class CZaraGaugeImpl;
class CZaraImage;
class CZaraVisualContainer;
class CZaraWinUIBaseObject;

class CZaraVisualConstructor {
public:
    explicit CZaraVisualConstructor(const CZaraVisualInfo& info);
    virtual ~CZaraVisualConstructor();

    CZaraVisualConstructor(const CZaraVisualConstructor&) = delete;
    CZaraVisualConstructor& operator=(const CZaraVisualConstructor&) = delete;

    // Fills the container from the document's container record and answers
    // how many element records made no object (a kind whose library is not
    // registered, a custom item the container does not make): those are
    // left out, the others are added.
    virtual int Construct(CZaraVisualContainer& container);
    // A new object for the record's kind; NULL for a kind it does not know.
    virtual CZaraBaseVisualObject* CreateVisualObject(const CZaraVisualInfo::XElement& record,
                                                      CZaraVisualContainer* pParent);
    // The object must be of the kind the record names.
    virtual void ApplyObjectInfo(CZaraBaseVisualObject& object, const CZaraVisualInfo::XElement& record);
    // A new gauge of the record's kind; NULL for a kind not made here.
    virtual CZaraGaugeImpl* CreateGauge(const CZaraVisualInfo::XGaugeElement& record, CZaraVisualContainer* pParent);
    // The record's element name decides the kind's steps.
    virtual void ApplyGaugeInfo(CZaraGaugeImpl& gauge, const CZaraVisualInfo::XGaugeElement& record);
    // Diagram items through the diagram library's table (NULL without it).
    virtual CZaraBaseVisualObject* CreateDiagramItem(const CZaraVisualInfo::XDiagramElement& record,
                                                     CZaraVisualContainer* pParent);
    virtual void ApplyDiagramInfo(CZaraDiagramVisualObject& item, const CZaraVisualInfo::XDiagramElement& record);
    // A new host of the record's kind; a named window class that does not
    // fit the kind gives the kind's default class.
    virtual CZaraWndHostVisualObject* CreateControl(const CZaraVisualInfo::XControlElement& record,
                                                    CZaraVisualContainer* pParent);
    virtual void ApplyControlInfo(CZaraWndHostVisualObject& host, const CZaraVisualInfo::XControlElement& record);
    virtual void ApplyBaseInfo(CZaraBaseVisualObject& object, const CZaraVisualInfo::XElement& record);
    virtual void ApplyWinUIBaseInfo(CZaraWinUIBaseObject& item, const CZaraVisualInfo::XWinUIBaseElement& record);
    virtual void ApplyImageInfo(CZaraImage& image, const CZaraVisualInfo::XImage& record);

    // A new node or group (groups with their children); NULL for NULL.
    static CZaraBaseTreeMapNode* CreateTreeMapNode(const CZaraVisualInfo::XTreeMapData* pRecord);

protected:
    const CZaraVisualInfo& m_info;
};
