/*
 * Gives each table file one shared name constant, which the tag and field lists use as their
 * lookup key. Those lists hold references to these objects, so the constants must exist for as
 * long as the lists do. CustomerTables copies some of the names and therefore has to stay below
 * them.
 */
#pragma once
// The file names of every table of the installed rate book and quote store.
#include <QString>
#include <QStringList>

namespace ratetables {
inline const QString WCPLAN = QStringLiteral("WCPLAN.DBF");
inline const QString WCCLASS = QStringLiteral("WCCLASS.DBF");
inline const QString WCINPUTS = QStringLiteral("WCINPUTS.DBF");
inline const QString INP_DATA = QStringLiteral("INP_DATA.DBF");
inline const QString WCPREM = QStringLiteral("WCPREM.DBF");
inline const QString PREMIUMS = QStringLiteral("PREMIUMS.DBF");
inline const QString HAZ_CODE = QStringLiteral("HAZ_CODE.DBF");
inline const QString OUTPUT = QStringLiteral("OUTPUT.DBF");
inline const QString WCDOCS = QStringLiteral("WCDOCS.DBF");
inline const QString WCKEYS = QStringLiteral("WCKEYS.DBF");
inline const QString WCBROKER = QStringLiteral("WCBROKER.DBF");
inline const QString WCEXPORT = QStringLiteral("WCEXPORT.DBF");
inline const QString MISCFACT = QStringLiteral("MISCFACT.DBF");
// The eight names from here to CUSTMISC are the ones CustomerTables repeats; a new quote store
// table has to be added to that list by hand as well.
inline const QString CUSTGNRL = QStringLiteral("CUSTGNRL.DBF");
inline const QString CUSTWCUI = QStringLiteral("CUSTWCUI.DBF");
inline const QString CUSTWCCL = QStringLiteral("CUSTWCCL.DBF");
inline const QString CUSTMPR = QStringLiteral("CUSTMPR.DBF");
inline const QString CUSTDEVS = QStringLiteral("CUSTDEVS.DBF");
inline const QString CUST_LOB = QStringLiteral("CUST_LOB.DBF");
inline const QString CUSTPLAN = QStringLiteral("CUSTPLAN.DBF");
inline const QString CUSTMISC = QStringLiteral("CUSTMISC.DBF");
inline const QString WCDOWN = QStringLiteral("WCDOWN.DBF");
// The spelling mixes cases, so names should be compared ignoring case, as TagsOf and FieldsOf do:
// "TIERPREM.DBF" finds this entry too.
inline const QString TIERPREM = QStringLiteral("tierprem.dbf");
inline const QString PREMDISC = QStringLiteral("PREMDISC.DBF");
inline const QString WCCALC = QStringLiteral("wccalc.dbf");
inline const QString FINANCE = QStringLiteral("finance.dbf");
inline const QString FINITEMS = QStringLiteral("finitems.dbf");
inline const QString WEB_LINK = QStringLiteral("web_link.dbf");
inline const QString USRCLASS = QStringLiteral("usrClass.dbf");
// The quote store's tables, which every quote folder holds.
inline const QStringList CustomerTables = {CUSTGNRL, CUSTWCUI, CUSTWCCL, CUSTMPR, CUSTDEVS, CUST_LOB, CUSTPLAN, CUSTMISC};
}  // namespace ratetables
