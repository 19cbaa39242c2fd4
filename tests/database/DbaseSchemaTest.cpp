/*
 * Checks that the carried update script builds the expected database, both from nothing and when
 * it takes over from an earlier stage of itself. ReadSchema turns the engine's system tables into
 * ordered lines of text, which are compared either with written-out lists or with the schema of
 * another database. The upgrade tests run the script up to a version, reconnect, run the rest from
 * the label stored in Info, and then compare schema or rows. The conversions object passed to the
 * script shows whether the data conversions ran, in which order and at what point.
 */
#include "DbaseScriptFixture.h"

#include <QHash>
#include <QMap>
#include <QUuid>
#include <array>

namespace {

// The schema as the engine's metadata describes it, one text per object.
struct TSchema {
    // Columns are grouped by table in position order and the other lists down to Generators are
    // ordered by object name, so equal schemas give equal lists without sorting them again.
    QStringList Domains;
    QStringList Tables;
    QStringList Columns;
    QStringList Keys;
    QStringList Indices;
    QStringList Triggers;
    QStringList Procedures;
    QStringList Generators;
    // What only two databases built by the script are compared by: column
    // positions and the bodies of triggers and procedures.
    QStringList Details;
};

// Expects the values of FieldTypeColumns from index at on, in that order: type, subtype, character
// length, segment length, character set. With 37 at the first place, 100 at the third and WIN1250
// at the fifth the result is "VARCHAR(100) WIN1250". Reordering the columns means changing the
// offsets here as well.
QString TypeText(const QStringList& row, int at)
{
    const int type = row[at].toInt();
    switch (type) {
    case 8:
        return QStringLiteral("INTEGER");
    case 16:
        return QStringLiteral("BIGINT");
    case 35:
        return QStringLiteral("TIMESTAMP");
    case 37:
        return QStringLiteral("VARCHAR(%1) %2").arg(row[at + 2], row[at + 4]);
    case 261:
        return QStringLiteral("BLOB SUB_TYPE %1 SEGMENT SIZE %2").arg(row[at + 1], row[at + 3]);
    // A type without a case still gets a text of its own, such as "TYPE 7" for code 7, so it shows
    // up in a comparison instead of being dropped.
    default:
        return QStringLiteral("TYPE %1").arg(type);
    }
}

// RDB$FIELDS columns read by TypeText, aliased F.
const QString FieldTypeColumns = QStringLiteral(
    "F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, F.RDB$CHARACTER_LENGTH, F.RDB$SEGMENT_LENGTH, "
    "TRIM(CS.RDB$CHARACTER_SET_NAME)");
// A left join, because fields that are not text may have no character set and must still be
// returned. The blank at the end is needed: the queries put WHERE or another LEFT JOIN directly
// after the marker this text replaces.
const QString FieldTypeJoin = QStringLiteral(
    "LEFT JOIN RDB$CHARACTER_SETS CS ON CS.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID ");

// A domain's name, or the type of a column or parameter declared without one.
QString SourceText(const QString& source, const QStringList& row, int typeAt)
{
    // The engine gives an inline type a domain named RDB$ plus a number, and the number depends on
    // the order of creation. Printing it would make equal schemas differ, so the type is spelled
    // out: SUBJECTS.SETUP comes out as VARCHAR(100) WIN1250.
    return source.startsWith(QStringLiteral("RDB$")) ? TypeText(row, typeAt) : source;
}

// Multi-action trigger types hold the phase in bit 0 and up to three actions
// in two-bit slots of the type plus one.
QString TriggerTypeText(int type)
{
    // Database triggers have to be picked out before the bits are decoded. Type 8194 plus one is
    // 8195, whose low bits are 11, and would otherwise read as AFTER INSERT.
    switch (type) {
    case 8193:
        return QStringLiteral("ON DISCONNECT");
    case 8194:
        return QStringLiteral("ON TRANSACTION START");
    case 8195:
        return QStringLiteral("ON TRANSACTION COMMIT");
    default:
        break;
    }
    static const char* const actions[] = {"", "INSERT", "UPDATE", "DELETE"};
    // Type 114 gives 115, binary 1110011. Bit 0 is set, so the phase is AFTER, and the slots at
    // shifts 1, 3 and 5 hold 1, 2 and 3: INSERT OR UPDATE OR DELETE. Type 5 gives 6, binary 110:
    // BEFORE, with 3 in the first slot, so DELETE.
    const int code = type + 1;
    QStringList names;
    // An empty slot holds 0 and is skipped, which is why the first entry of actions is never
    // printed.
    for (int shift = 1; shift <= 5; shift += 2) {
        if (const int action = (code >> shift) & 3)
            names << QString::fromLatin1(actions[action]);
    }
    return ((code & 1) ? QStringLiteral("AFTER ") : QStringLiteral("BEFORE ")) + names.join(QStringLiteral(" OR "));
}

// Runs in the caller's transaction and leaves ending it to the caller. System objects are left out
// by their flag, where NULL counts as 0. Names are trimmed because the system tables pad them with
// blanks, and QueryRows delivers a NULL as the text "<null>", which the code below tests for.
TSchema ReadSchema(YDbaseTransaction* t)
{
    TSchema schema;

    // The type takes up row[1] to row[5], so the null flag is row[6], the default row[7] and the
    // check row[8]. Domains whose name starts with RDB$ belong to inline types and are shown with
    // their column or parameter instead.
    for (const QStringList& row : QueryRows(t, QStringLiteral(
             "SELECT TRIM(F.RDB$FIELD_NAME), %1, F.RDB$NULL_FLAG, CAST(F.RDB$DEFAULT_SOURCE AS VARCHAR(200)), "
             "CAST(F.RDB$VALIDATION_SOURCE AS VARCHAR(500)) "
             "FROM RDB$FIELDS F %2"
             "WHERE COALESCE(F.RDB$SYSTEM_FLAG, 0) = 0 AND F.RDB$FIELD_NAME NOT STARTING WITH 'RDB$' ORDER BY 1")
                                                .arg(FieldTypeColumns, FieldTypeJoin))) {
        QString text = row[0] + u' ' + TypeText(row, 1);
        if (row[6] == QStringLiteral("1"))
            text += QStringLiteral(" NOT NULL");
        // The stored source already begins with its keyword, DEFAULT here and CHECK below, so it
        // is appended as it is.
        if (row[7] != QStringLiteral("<null>"))
            text += u' ' + row[7];
        if (row[8] != QStringLiteral("<null>"))
            text += u' ' + row[8];
        schema.Domains << text;
    }

    // Relation type 5 is a temporary table emptied at commit. The distinction matters for CHANGES,
    // whose rows must not outlive their transaction.
    for (const QStringList& row : QueryRows(t, QStringLiteral(
             "SELECT TRIM(RDB$RELATION_NAME), RDB$RELATION_TYPE FROM RDB$RELATIONS "
             "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1")))
        schema.Tables << (row[1] == QStringLiteral("5") ? row[0] + QStringLiteral(" GLOBAL TEMPORARY ON COMMIT DELETE ROWS")
                                                        : row[0]);

    // Here the type starts at row[3], which puts the collation at row[8], the null flag at row[9],
    // the default at row[10] and the position at row[11]. The column's own collation wins over
    // that of its domain.
    for (const QStringList& row : QueryRows(t, QStringLiteral(
             "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), TRIM(RF.RDB$FIELD_SOURCE), %1, "
             "TRIM(CO.RDB$COLLATION_NAME), RF.RDB$NULL_FLAG, CAST(RF.RDB$DEFAULT_SOURCE AS VARCHAR(200)), "
             "RF.RDB$FIELD_POSITION "
             "FROM RDB$RELATION_FIELDS RF "
             "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
             "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE %2"
             "LEFT JOIN RDB$COLLATIONS CO ON CO.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
             "AND CO.RDB$COLLATION_ID = COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID) "
             "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1, RF.RDB$FIELD_POSITION")
                                                .arg(FieldTypeColumns, FieldTypeJoin))) {
        QString text = row[0] + u'.' + row[1] + u' ' + SourceText(row[2], row, 3);
        // The collation is printed only for a VARCHAR declared inline. For a column with a named
        // domain the domain's name stands for the whole type.
        if (row[2].startsWith(QStringLiteral("RDB$")) && row[3] == QStringLiteral("37"))
            text += QStringLiteral(" COLLATE ") + row[8];
        // The default comes before NOT NULL, as in "INTEGER DEFAULT 0 NOT NULL". The expected
        // lists depend on this order.
        if (row[10] != QStringLiteral("<null>"))
            text += u' ' + row[10];
        if (row[9] == QStringLiteral("1"))
            text += QStringLiteral(" NOT NULL");
        schema.Columns << text;
        // Columns shows the order but not the numbers: positions 0, 2, 3 and 0, 1, 2 give the same
        // list there. The number in Details tells them apart.
        schema.Details << text + QStringLiteral(" at ") + row[11];
    }

    // Index segments in order, and which index backs which key.
    QHash<QString, QString> segments;
    // This map and indexTables must be filled before the keys and indices are read, since both
    // texts look up their column lists here. Ordering by field position keeps a compound key in
    // its declared order, as in "CONNECTIONID, RECORDID".
    for (const QStringList& row : QueryRows(t, QStringLiteral(
             "SELECT TRIM(S.RDB$INDEX_NAME), TRIM(S.RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS S "
             "JOIN RDB$INDICES I ON I.RDB$INDEX_NAME = S.RDB$INDEX_NAME "
             "WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1, S.RDB$FIELD_POSITION"))) {
        // The first access creates an empty entry, so the separator is left out before the first
        // column. The reference is used only until the next row, because a later insertion may
        // move the entries of the hash.
        QString& list = segments[row[0]];
        list += (list.isEmpty() ? QString() : QStringLiteral(", ")) + row[1];
    }
    // A foreign key names only the index it refers to, so the referenced table has to be found
    // through that index. The query needs no order, as its rows go into a hash.
    QHash<QString, QString> indexTables;
    for (const QStringList& row : QueryRows(t, QStringLiteral(
             "SELECT TRIM(RDB$INDEX_NAME), TRIM(RDB$RELATION_NAME) FROM RDB$INDICES "
             "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        indexTables.insert(row[0], row[1]);

    // These are the constraint types that are backed by an index. The join needs that index both
    // for the key's own columns and for the key it refers to.
    for (const QStringList& row : QueryRows(t, QStringLiteral(
             "SELECT TRIM(RC.RDB$CONSTRAINT_NAME), TRIM(RC.RDB$CONSTRAINT_TYPE), TRIM(RC.RDB$RELATION_NAME), "
             "TRIM(RC.RDB$INDEX_NAME), TRIM(I.RDB$FOREIGN_KEY) "
             "FROM RDB$RELATION_CONSTRAINTS RC JOIN RDB$INDICES I ON I.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
             "WHERE RC.RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY') "
             "AND COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"))) {
        QString text = QStringLiteral("%1 %2 %3 (%4)").arg(row[0], row[1], row[2], segments.value(row[3]));
        // Only a foreign key has a referenced index. For FK_FILES_SUBMISSIONS, row[3] leads to
        // SUBMISSIONID and row[4] to the table SUBMISSIONS and its column ID. An index missing
        // from the maps would leave an empty name in the text and so fail the comparison.
        if (row[4] != QStringLiteral("<null>"))
            text += QStringLiteral(" REFERENCES %1 (%2)").arg(indexTables.value(row[4]), segments.value(row[4]));
        schema.Keys << text;
    }

    // Indices that back a constraint are excluded, since Keys already covers them. What remains
    // are those created on their own.
    for (const QStringList& row : QueryRows(t, QStringLiteral(
             "SELECT TRIM(I.RDB$INDEX_NAME), TRIM(I.RDB$RELATION_NAME), COALESCE(I.RDB$INDEX_TYPE, 0), "
             "COALESCE(I.RDB$UNIQUE_FLAG, 0), CAST(I.RDB$EXPRESSION_SOURCE AS VARCHAR(200)), "
             "COALESCE(I.RDB$INDEX_INACTIVE, 0) "
             "FROM RDB$INDICES I WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 AND NOT EXISTS "
             "(SELECT 1 FROM RDB$RELATION_CONSTRAINTS RC WHERE RC.RDB$INDEX_NAME = I.RDB$INDEX_NAME) ORDER BY 1"))) {
        QString text = row[0] + u' ' + row[1] + (row[2] == QStringLiteral("1") ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
        if (row[3] == QStringLiteral("1"))
            text += QStringLiteral(" UNIQUE");
        // An index on an expression has no segments, so its source is shown in place of a column
        // list, as for IDXA_SUBMISSIONS_MASTERYEAR. The source brings its own parentheses.
        text += row[4] != QStringLiteral("<null>") ? QStringLiteral(" COMPUTED BY ") + row[4]
                                                   : QStringLiteral(" (%1)").arg(segments.value(row[0]));
        if (row[5] == QStringLiteral("1"))
            text += QStringLiteral(" INACTIVE");
        schema.Indices << text;
    }

    // A database trigger belongs to no relation. The empty string put in for NULL lets the text
    // below leave the table name out, where "<null>" would be printed as a name.
    for (const QStringList& row : QueryRows(t, QStringLiteral(
             "SELECT TRIM(RDB$TRIGGER_NAME), COALESCE(TRIM(RDB$RELATION_NAME), ''), RDB$TRIGGER_TYPE, "
             "RDB$TRIGGER_SEQUENCE, COALESCE(RDB$TRIGGER_INACTIVE, 0), CAST(RDB$TRIGGER_SOURCE AS VARCHAR(8000)) "
             "FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"))) {
        QString text = row[0] + u' ' + (row[1].isEmpty() ? QString() : row[1] + u' ')
                       + TriggerTypeText(row[2].toInt()) + QStringLiteral(" POSITION ") + row[3];
        if (row[4] == QStringLiteral("1"))
            text += QStringLiteral(" INACTIVE");
        schema.Triggers << text;
        // The body is kept apart from the Triggers line, so the written-out list need not repeat
        // the code while two databases are still compared by it.
        schema.Details << row[0] + u'\n' + row[5];
    }

    // For each procedure, index 0 holds the input and index 1 the output parameters, following the
    // engine's parameter type.
    QMap<QString, std::array<QStringList, 2>> parameters;
    // Ordering by parameter number within each type keeps the signature in declared order. The
    // type columns start at row[4] here.
    for (const QStringList& row : QueryRows(t, QStringLiteral(
             "SELECT TRIM(P.RDB$PROCEDURE_NAME), P.RDB$PARAMETER_TYPE, TRIM(P.RDB$PARAMETER_NAME), "
             "TRIM(P.RDB$FIELD_SOURCE), %1 "
             "FROM RDB$PROCEDURE_PARAMETERS P JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE %2"
             "WHERE COALESCE(P.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1, 2, P.RDB$PARAMETER_NUMBER")
                                                .arg(FieldTypeColumns, FieldTypeJoin)))
        parameters[row[0]][row[1].toInt()] << row[2] + u' ' + SourceText(row[3], row, 4);
    for (const QStringList& row : QueryRows(t, QStringLiteral(
             "SELECT TRIM(RDB$PROCEDURE_NAME), CAST(RDB$PROCEDURE_SOURCE AS VARCHAR(8000)) FROM RDB$PROCEDURES "
             "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"))) {
        // A procedure without parameters has no entry yet, and operator[] then adds one with two
        // empty lists. Its text is the bare name, as for ENROLLCONNECTION.
        const std::array<QStringList, 2>& lists = parameters[row[0]];
        QString text = row[0];
        if (!lists[0].isEmpty())
            text += QStringLiteral(" (%1)").arg(lists[0].join(QStringLiteral(", ")));
        if (!lists[1].isEmpty())
            text += QStringLiteral(" RETURNS (%1)").arg(lists[1].join(QStringLiteral(", ")));
        schema.Procedures << text;
        schema.Details << row[0] + u'\n' + row[1];
    }

    // Only names are read. The current values depend on what has been done in a database and would
    // differ between equal schemas.
    for (const QStringList& row : QueryRows(t, QStringLiteral(
             "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1")))
        schema.Generators << row[0];

    return schema;
}

} // namespace

TEST(DbaseSchemaTest, NewDatabaseHasTheProgramSchema)
{
    TTestDatabase database;
    const PureRef<TRecordingConversions> conversions = PureNew<TRecordingConversions>();
    // Starting at index 0 runs the whole script, including the conversions, which are only
    // recorded here.
    database.RunScript(DbaseUpdateScript().get(), 0, conversions.get());
    const PureRef<YDbaseTransactionControl> t = database.Connection->NewTransaction();
    const TSchema schema = ReadSchema(t.get());

    // A new object has to be entered at its place in name order, here and in the lists below,
    // because the order is compared too.
    EXPECT_EQ(Lines(schema.Domains), Lines({
        "DATTACHMENTCONTENT BLOB SUB_TYPE 0 SEGMENT SIZE 80",
        "DATTACHMENTNAME VARCHAR(100) WIN1250",
        "DBOOLEAN INTEGER",
        "DCLASSNAME VARCHAR(50) WIN1250",
        "DFILECATEGORY VARCHAR(50) WIN1250",
        "DFILEDATA BLOB SUB_TYPE 0 SEGMENT SIZE 80",
        "DFILEMETADATA VARCHAR(1000) WIN1250",
        "DFILESORTORDER INTEGER",
        "DFLOW INTEGER CHECK (VALUE >= 1 AND VALUE <= 2)",
        "DGUID VARCHAR(38) WIN1250",
        "DISDSLOGIN VARCHAR(100) WIN1250",
        "DRELATIONID INTEGER CHECK (VALUE > 0 AND VALUE <= 1000000000)",
        "DSTORAGE INTEGER CHECK (VALUE >= 1 AND VALUE <= 3)",
        "DSUBJECTNAME VARCHAR(50) WIN1250",
        "DSUBMISSIONANNOTATION VARCHAR(500) WIN1250",
        "DSUBMISSIONBASEDATA VARCHAR(1000) WIN1250",
        "DSUBMISSIONCHANNEL VARCHAR(10) WIN1250",
        "DSUBMISSIONDESCRIPTION VARCHAR(1000) WIN1250",
        "DSUBMISSIONGENERALSTATE VARCHAR(15) WIN1250",
        "DSUBMISSIONSPECIFICDATA VARCHAR(1000) WIN1250",
        "DTABLENAME VARCHAR(31) WIN1250",
        "DTAG INTEGER",
        "DUSERNAME VARCHAR(31) WIN1250",
        "DVERSION VARCHAR(10) WIN1250",
    }));

    EXPECT_EQ(Lines(schema.Tables), Lines({
        "ATTACHMENTS",
        "CHANGES GLOBAL TEMPORARY ON COMMIT DELETE ROWS",
        "CONNECTIONS",
        "FILES",
        "INFO",
        "SENDINGS",
        "SUBJECTS",
        "SUBMISSIONS",
        "SUBMISSIONS_LOCKS",
        "USERS",
    }));

    // Tables in name order, each with its columns in table order.
    EXPECT_EQ(Lines(schema.Columns), Lines({
        "ATTACHMENTS.ID DRELATIONID NOT NULL",
        "ATTACHMENTS.SUBMISSIONID DRELATIONID NOT NULL",
        "ATTACHMENTS.NAME DATTACHMENTNAME NOT NULL",
        "ATTACHMENTS.CONTENT DATTACHMENTCONTENT NOT NULL",
        "CHANGES.ID DRELATIONID NOT NULL",
        "CHANGES.SUBMISSIONSTABLE INTEGER DEFAULT 0 NOT NULL",
        "CHANGES.SUBJECTSTABLE INTEGER DEFAULT 0 NOT NULL",
        "CHANGES.FLOWFILTERS INTEGER DEFAULT 0 NOT NULL",
        "CHANGES.TAGFILTERS INTEGER DEFAULT 0 NOT NULL",
        "CHANGES.YEARFILTERS INTEGER DEFAULT 0 NOT NULL",
        "CHANGES.CONNECTIONSTABLE INTEGER DEFAULT 0 NOT NULL",
        "CHANGES.USERSTABLE INTEGER DEFAULT 0 NOT NULL",
        "CONNECTIONS.ID DRELATIONID NOT NULL",
        "CONNECTIONS.USERID DRELATIONID NOT NULL",
        "CONNECTIONS.SESSIONID DRELATIONID NOT NULL",
        "CONNECTIONS.SERVERPID INTEGER NOT NULL",
        "FILES.ID DRELATIONID NOT NULL",
        "FILES.SUBMISSIONID DRELATIONID NOT NULL",
        "FILES.CATEGORY DFILECATEGORY NOT NULL",
        "FILES.CLASSNAME DCLASSNAME NOT NULL",
        "FILES.SORTORDER DFILESORTORDER NOT NULL",
        "FILES.METADATA DFILEMETADATA NOT NULL",
        "FILES.DATA DFILEDATA NOT NULL",
        "INFO.DBASEGUID DGUID NOT NULL",
        "INFO.DBASEVERSION DVERSION NOT NULL",
        "INFO.EXCLUSIVEATTACHMENTID DRELATIONID",
        "SENDINGS.SUBMISSIONID DRELATIONID NOT NULL",
        "SENDINGS.SINCE TIMESTAMP NOT NULL",
        "SENDINGS.CHANNEL DSUBMISSIONCHANNEL NOT NULL",
        "SUBJECTS.ID DRELATIONID NOT NULL",
        "SUBJECTS.NAME DSUBJECTNAME NOT NULL",
        "SUBJECTS.SETUP VARCHAR(100) WIN1250 COLLATE WIN1250 NOT NULL",
        "SUBJECTS.ISDSLOGIN DISDSLOGIN NOT NULL",
        "SUBMISSIONS.ID DRELATIONID NOT NULL",
        "SUBMISSIONS.SUBJECTID DRELATIONID NOT NULL",
        "SUBMISSIONS.STORAGE DSTORAGE NOT NULL",
        "SUBMISSIONS.FLOW DFLOW NOT NULL",
        "SUBMISSIONS.TAG DTAG NOT NULL",
        "SUBMISSIONS.ANNOTATION DSUBMISSIONANNOTATION",
        "SUBMISSIONS.CLASSNAME DCLASSNAME",
        "SUBMISSIONS.GENERALSTATE DSUBMISSIONGENERALSTATE",
        "SUBMISSIONS.CHANNEL DSUBMISSIONCHANNEL",
        "SUBMISSIONS.MASTERTIME TIMESTAMP NOT NULL",
        "SUBMISSIONS.BASEDATA DSUBMISSIONBASEDATA",
        "SUBMISSIONS.SPECIFICDATA DSUBMISSIONSPECIFICDATA",
        "SUBMISSIONS.DESCRIPTION DSUBMISSIONDESCRIPTION NOT NULL",
        "SUBMISSIONS_LOCKS.CONNECTIONID DRELATIONID NOT NULL",
        "SUBMISSIONS_LOCKS.RECORDID DRELATIONID NOT NULL",
        "SUBMISSIONS_LOCKS.EXCLUSIVERECORDID DRELATIONID",
        "USERS.ID DRELATIONID NOT NULL",
        "USERS.FULLNAME DUSERNAME NOT NULL",
        "USERS.USERNAME DUSERNAME NOT NULL",
    }));

    // SENDINGS uses SUBMISSIONID as both primary and foreign key, so a submission has at most one
    // sending. The unique key on EXCLUSIVERECORDID admits one exclusive lock per record, while
    // rows with NULL there do not collide.
    EXPECT_EQ(Lines(schema.Keys), Lines({
        "FK_ATTACHMENTS_SUBMISSIONS FOREIGN KEY ATTACHMENTS (SUBMISSIONID) REFERENCES SUBMISSIONS (ID)",
        "FK_CONNECTIONS_USERID FOREIGN KEY CONNECTIONS (USERID) REFERENCES USERS (ID)",
        "FK_FILES_SUBMISSIONS FOREIGN KEY FILES (SUBMISSIONID) REFERENCES SUBMISSIONS (ID)",
        "FK_SENDINGS_SUBMISSIONS FOREIGN KEY SENDINGS (SUBMISSIONID) REFERENCES SUBMISSIONS (ID)",
        "FK_SUBMISSIONS_LOCKS_CONID FOREIGN KEY SUBMISSIONS_LOCKS (CONNECTIONID) REFERENCES CONNECTIONS (ID)",
        "FK_SUBMISSIONS_LOCKS_RECID FOREIGN KEY SUBMISSIONS_LOCKS (RECORDID) REFERENCES SUBMISSIONS (ID)",
        "FK_SUBMISSIONS_SUBJECTID FOREIGN KEY SUBMISSIONS (SUBJECTID) REFERENCES SUBJECTS (ID)",
        "PK_ATTACHMENTS PRIMARY KEY ATTACHMENTS (ID)",
        "PK_CHANGES PRIMARY KEY CHANGES (ID)",
        "PK_CONNECTIONS PRIMARY KEY CONNECTIONS (ID)",
        "PK_FILES PRIMARY KEY FILES (ID)",
        "PK_SENDINGS PRIMARY KEY SENDINGS (SUBMISSIONID)",
        "PK_SUBJECTS PRIMARY KEY SUBJECTS (ID)",
        "PK_SUBMISSIONS PRIMARY KEY SUBMISSIONS (ID)",
        "PK_SUBMISSIONS_LOCKS PRIMARY KEY SUBMISSIONS_LOCKS (CONNECTIONID, RECORDID)",
        "PK_USERS PRIMARY KEY USERS (ID)",
        "UNQ_SUBMISSIONS_LOCKS_EXRECID UNIQUE SUBMISSIONS_LOCKS (EXCLUSIVERECORDID)",
    }));

    // The underscore sorts after the letters, so IDX_CONNECTIONS_SESSIONID comes after the IDXA
    // and IDXD names.
    EXPECT_EQ(Lines(schema.Indices), Lines({
        "IDXA_SUBMISSIONS_FILTERS SUBMISSIONS ASC (SUBJECTID, STORAGE, FLOW, TAG)",
        "IDXA_SUBMISSIONS_FILTERTIME SUBMISSIONS ASC (SUBJECTID, STORAGE, FLOW, TAG, MASTERTIME)",
        "IDXA_SUBMISSIONS_FLOW SUBMISSIONS ASC (FLOW)",
        "IDXA_SUBMISSIONS_MASTERTIMEID SUBMISSIONS ASC (MASTERTIME, ID)",
        "IDXA_SUBMISSIONS_MASTERYEAR SUBMISSIONS ASC COMPUTED BY (EXTRACT(YEAR FROM MASTERTIME))",
        "IDXA_SUBMISSIONS_STORAGE SUBMISSIONS ASC (STORAGE)",
        "IDXA_SUBMISSIONS_TAG SUBMISSIONS ASC (TAG)",
        "IDXD_SUBMISSIONS_MASTERTIMEID SUBMISSIONS DESC (MASTERTIME, ID)",
        "IDXD_SUBMISSIONS_WORK SUBMISSIONS DESC (STORAGE, FLOW, ID)",
        "IDX_CONNECTIONS_SESSIONID CONNECTIONS ASC (SESSIONID)",
    }));

    EXPECT_EQ(Lines(schema.Triggers), Lines({
        "CONNECTIONS_AIUD CONNECTIONS AFTER INSERT OR UPDATE OR DELETE POSITION 0",
        "CONNECTIONS_BIUD CONNECTIONS BEFORE INSERT OR UPDATE OR DELETE POSITION 0",
        "DELETECONNECTION_ONDISCONNECT ON DISCONNECT POSITION 0",
        "INITCHANGES_ONSTART ON TRANSACTION START POSITION 0",
        "SAVECHANGES_ONCOMMIT ON TRANSACTION COMMIT POSITION 0",
        "SUBJECTS_AIUD SUBJECTS AFTER INSERT OR UPDATE OR DELETE POSITION 0",
        "SUBMISSIONS_AIUD SUBMISSIONS AFTER INSERT OR UPDATE OR DELETE POSITION 0",
        "SUBMISSIONS_BD SUBMISSIONS BEFORE DELETE POSITION 0",
        "USERS_AIUD USERS AFTER INSERT OR UPDATE OR DELETE POSITION 0",
    }));

    // Neighbouring literals without a comma between them form one entry, so GETCHANGES and
    // SUBMISSIONSRANGE are one line each in the comparison.
    EXPECT_EQ(Lines(schema.Procedures), Lines({
        "ENROLLCONNECTION",
        "GETCHANGES RETURNS (SUBMISSIONSTABLE INTEGER, SUBJECTSTABLE INTEGER, CONNECTIONSTABLE INTEGER, "
        "USERSTABLE INTEGER, FLOWFILTERS INTEGER, TAGFILTERS INTEGER, YEARFILTERS INTEGER)",
        "INITCHANGES",
        "SAVECHANGES",
        "SUBMISSIONSRANGE (DOWNQUERY VARCHAR(1000) WIN1250, UPQUERY VARCHAR(1000) WIN1250, DESIREDCOUNT INTEGER, "
        "DOWNPART INTEGER) RETURNS (ROWNUMBER INTEGER, ID DRELATIONID, SUBJECTID DRELATIONID, STORAGE DSTORAGE, "
        "FLOW DFLOW, TAG DTAG, MASTERTIME TIMESTAMP, DESCRIPTION DSUBMISSIONDESCRIPTION, BASEDATA DSUBMISSIONBASEDATA, "
        "ANNOTATION DSUBMISSIONANNOTATION, CHANNEL DSUBMISSIONCHANNEL, GENERALSTATE DSUBMISSIONGENERALSTATE, "
        "CLASSNAME DCLASSNAME, SPECIFICDATA DSUBMISSIONSPECIFICDATA)",
    }));

    // The CHANGES_ generators match the counter columns of the table CHANGES and the outputs of
    // GETCHANGES name for name. A new counter therefore changes three of these lists.
    EXPECT_EQ(Lines(schema.Generators), Lines({
        "CHANGES_CONNECTIONSTABLE",
        "CHANGES_FLOWFILTERS",
        "CHANGES_SUBJECTSTABLE",
        "CHANGES_SUBMISSIONSTABLE",
        "CHANGES_TAGFILTERS",
        "CHANGES_USERSTABLE",
        "CHANGES_YEARFILTERS",
        "RELATIONS",
    }));

    const QList<QStringList> info = QueryRows(t.get(), QStringLiteral("SELECT DBASEGUID, DBASEVERSION, EXCLUSIVEATTACHMENTID FROM INFO"));
    // Stops the test unless there is exactly one row, as the checks below index into it. The same
    // holds for users.
    ASSERT_EQ(info.size(), 1);
    // The identifier is created anew for a database, so only its form can be checked: text that is
    // no valid UUID parses to a null one.
    EXPECT_FALSE(QUuid::fromString(info[0][0]).isNull()) << info[0][0].toStdString();
    EXPECT_EQ(info[0][1], QStringLiteral("6.12.203"));
    EXPECT_EQ(info[0][2], QStringLiteral("<null>"));
    const QList<QStringList> users = QueryRows(t.get(), QStringLiteral("SELECT ID, USERNAME FROM USERS"));
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users[0][1], QStringLiteral("SYSDBA"));
    t->Commit();
}

namespace {

// Uses EXPECT throughout, so one run reports every list that differs. A list added to TSchema must
// be added here as well, or upgrades are no longer checked for it.
void ExpectSameSchema(const TSchema& actual, const TSchema& expected)
{
    EXPECT_EQ(Lines(actual.Domains), Lines(expected.Domains));
    EXPECT_EQ(Lines(actual.Tables), Lines(expected.Tables));
    EXPECT_EQ(Lines(actual.Columns), Lines(expected.Columns));
    EXPECT_EQ(Lines(actual.Keys), Lines(expected.Keys));
    EXPECT_EQ(Lines(actual.Indices), Lines(expected.Indices));
    EXPECT_EQ(Lines(actual.Triggers), Lines(expected.Triggers));
    EXPECT_EQ(Lines(actual.Procedures), Lines(expected.Procedures));
    EXPECT_EQ(Lines(actual.Generators), Lines(expected.Generators));
    EXPECT_EQ(Lines(actual.Details), Lines(expected.Details));
}

QString StoredVersion(YDbaseConnection* connection)
{
    // The transaction is ended before the caller goes on, so the read holds nothing open while the
    // script changes tables.
    const PureRef<YDbaseTransactionControl> t = connection->NewTransaction();
    const QString version = t->ExecuteSql(QStringLiteral("SELECT DbaseVersion FROM Info"))->GetAsString();
    t->Commit();
    return version;
}

// Runs the carried script on a database stopped at version, as the tools do
// at start-up: from the label of the stored version to the end.
void Upgrade(TTestDatabase& database, YDbaseScriptConversions* conversions)
{
    // The new connection ensures that the upgrade relies only on what is stored in the database,
    // not on state bound to the old attachment.
    database.Connection->Disconnect();
    database.Connection->Reconnect();
    const int start = DbaseUpdateScript()->IndexOfLabel(StoredVersion(database.Connection.get()));
    // A negative index means the script has no such label. The assertion leaves only this
    // function, so the calling test goes on with its own checks.
    ASSERT_GE(start, 0);
    database.RunScript(DbaseUpdateScript().get(), start, conversions);
}

// Conversions that touch what the real ones work on, so that a step placed
// before its columns exist, or before they are committed, fails.
class TProbingConversions : public TPureObject, public virtual YDbaseScriptConversions
{
    PURE_CLASS(TProbingConversions, TPureObject, YDbaseScriptConversions)
public:
    // Needs both BaseDataNew and the old BaseData to exist at this point. The prefix makes
    // converted text recognisable: 'old|data' becomes 'new old|data', and an empty text becomes
    // 'new '.
    void ConvertDataTo5_00_092(YDbaseTransaction* transaction) override
    {
        transaction->NewCommandOfKind(TDbaseCommandKind::Change,
                                      QStringLiteral("UPDATE Submissions SET BaseDataNew = 'new ' || BaseData"));
    }
    // The query fails if the table does not exist yet, and the count shows that it is still empty
    // when the conversion is called.
    void ConvertArchiveToDbase(YDbaseTransaction* transaction) override
    {
        EXPECT_EQ(transaction->ExecuteSql(QStringLiteral("SELECT Count(*) FROM Attachments"))->GetAsInteger(), 0);
    }
    // Needs IsdsLogin and Setup side by side. Concatenating NULL gives NULL, so the 'login '
    // expected later also shows that Setup was filled with an empty string before this call.
    void EncryptIsdsLogin(YDbaseTransaction* transaction) override
    {
        transaction->NewCommandOfKind(TDbaseCommandKind::Change,
                                      QStringLiteral("UPDATE Subjects SET IsdsLogin = 'login ' || Setup, Setup = ''"));
    }
};

} // namespace

TEST(DbaseSchemaTest, DatabaseStoppedAtAnyStepUpgradesToTheNewSchema)
{
    TTestDatabase fresh;
    const PureRef<TRecordingConversions> all = PureNew<TRecordingConversions>();
    fresh.RunScript(DbaseUpdateScript().get(), 0, all.get());
    // The order is part of the check, and this list is the measure for the interrupted runs below.
    EXPECT_EQ(Lines(all->Calls), Lines({"ConvertDataTo5_00_092", "ConvertArchiveToDbase", "EncryptIsdsLogin"}));
    const PureRef<YDbaseTransactionControl> freshTransaction = fresh.Connection->NewTransaction();
    const TSchema expected = ReadSchema(freshTransaction.get());
    freshTransaction->Commit();

    // The last label is the current version itself. Upgrading from there must find its label and
    // leave the schema as it is.
    for (const char* label : {"4.90.000", "5.00.092", "5.00.093", "5.20.110", "5.22.112", "5.22.113", "6.09.199", "6.10.200", "6.10.201", "6.11.202", "6.12.203"}) {
        const QString version = QString::fromLatin1(label);
        SCOPED_TRACE(label);
        TTestDatabase old;
        // One recorder serves both the first part and the upgrade, so its calls add up over the
        // two runs.
        const PureRef<TRecordingConversions> calls = PureNew<TRecordingConversions>();
        old.RunScript(ParseScript(UpdateScriptUpTo(version)).get(), 0, calls.get());
        EXPECT_EQ(StoredVersion(old.Connection.get()), version);

        Upgrade(old, calls.get());
        // Equal lists mean that no conversion was skipped or repeated at the point where the
        // script was interrupted, whichever half it ran in.
        EXPECT_EQ(calls->Calls, all->Calls);
        EXPECT_EQ(StoredVersion(old.Connection.get()), QStringLiteral("6.12.203"));
        const PureRef<YDbaseTransactionControl> t = old.Connection->NewTransaction();
        ExpectSameSchema(ReadSchema(t.get()), expected);
        t->Commit();
    }
}

TEST(DbaseSchemaTest, UpgradeKeepsTheRowsOfTheFirstVersion)
{
    TTestDatabase database;
    const PureRef<TProbingConversions> conversions = PureNew<TProbingConversions>();
    database.RunScript(ParseScript(UpdateScriptUpTo(QStringLiteral("4.90.000"))).get(), 0, conversions.get());
    {
        // The inner block destroys this transaction object before Upgrade disconnects. The inserts
        // use only columns that the first version has, so Setup, IsdsLogin and Description are
        // left for the script to add.
        const PureRef<YDbaseTransactionControl> t = database.Connection->NewTransaction();
        for (const char* sql : {
                 "INSERT INTO Subjects (Id, Name) VALUES (10, 'Firma A')",
                 "INSERT INTO Submissions (Id, SubjectId, Storage, Flow, Tag, MasterTime, BaseData) "
                 "VALUES (11, 10, 2, 1, 1, '2009-03-01 10:00:00', 'old|data')",
                 "INSERT INTO Submissions (Id, SubjectId, Storage, Flow, Tag, MasterTime, BaseData) "
                 "VALUES (12, 10, 1, 2, 3, '2010-04-01 11:00:00', '')",
             })
            t->NewCommandOfKind(TDbaseCommandKind::Change, QString::fromLatin1(sql));
        // Without the commit the rows would be lost at the disconnect and the upgrade would run on
        // empty tables.
        t->Commit();
    }

    Upgrade(database, conversions.get());

    const PureRef<YDbaseTransactionControl> t = database.Connection->NewTransaction();
    // Setup is empty because the probing conversion moved its content to IsdsLogin behind the
    // prefix.
    EXPECT_EQ(QueryRows(t.get(), QStringLiteral("SELECT Id, Name, Setup, IsdsLogin FROM Subjects")),
              (QList<QStringList>{{"10", "Firma A", "", "login "}}));
    // The converted text is expected in BaseData, so the script must carry BaseDataNew over after
    // the conversion. New optional columns stay NULL, while Description, which is NOT NULL, must
    // be empty. The cast fixes the time as text of exactly 24 characters.
    EXPECT_EQ(QueryRows(t.get(), QStringLiteral(
                  "SELECT Id, SubjectId, Storage, Flow, Tag, Annotation, ClassName, GeneralState, Channel, "
                  "CAST(MasterTime AS VARCHAR(24)), BaseData, SpecificData, Description FROM Submissions ORDER BY Id")),
              (QList<QStringList>{
                  {"11", "10", "2", "1", "1", "<null>", "<null>", "<null>", "<null>", "2009-03-01 10:00:00.0000", "new old|data", "<null>", ""},
                  {"12", "10", "1", "2", "3", "<null>", "<null>", "<null>", "<null>", "2010-04-01 11:00:00.0000", "new ", "<null>", ""},
              }));
    t->Commit();
}
