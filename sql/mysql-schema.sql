-- Teilvorrat schema for MySQL / MariaDB. The program creates nothing on a server: load this once into
-- the database named in the configuration, e.g.  mariadb teilvorrat < sql/mysql-schema.sql
-- Column names and order agree with the SQLite schema the program creates itself.

SET NAMES utf8mb4;

CREATE TABLE IF NOT EXISTS adr (
  ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  foto_ID INT,
  Bezeichnung VARCHAR(50),
  Firma VARCHAR(50),
  Strasse VARCHAR(50),
  PLZ VARCHAR(15),
  Ort VARCHAR(50),
  Name VARCHAR(50),
  Telefon VARCHAR(50),
  Mobil VARCHAR(50),
  Fax VARCHAR(50),
  EMail VARCHAR(50),
  Internet VARCHAR(50),
  KundNr VARCHAR(30),
  UsSTID VARCHAR(25),
  Bemerkung LONGTEXT,
  AendDatum DATETIME,
  UNIQUE INDEX adr_Bezeichnung_IX (Bezeichnung),
  INDEX adr_foto_ID_IX (foto_ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS bauteil (
  ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  tree_typ_ID INT,
  Foto_ID INT,
  Bezeichnung VARCHAR(50),
  Beschreibung LONGTEXT,
  Handbuch VARCHAR(250),
  Library VARCHAR(70),
  AendDatum DATETIME,
  UNIQUE INDEX bauteil_Bezeichnung_IX (Bezeichnung),
  INDEX bauteil_tree_typ_ID_IX (tree_typ_ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS bauteiladr (
  ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Bauteil_ID INT,
  Adr_ID INT,
  BauteilLager_ID INT,
  BestellNr VARCHAR(50),
  Bemerkung VARCHAR(100),
  AendDatum DATETIME,
  INDEX bauteiladr_Bauteil_ID_IX (Bauteil_ID),
  INDEX bauteiladr_Adr_ID_IX (Adr_ID),
  INDEX bauteiladr_BauteilLager_ID_IX (BauteilLager_ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS bauteillager (
  ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Bauteil_ID INT,
  Case_ID INT,
  Kiste_ID INT,
  Bezeichnung VARCHAR(40),
  SMD INT,
  SMD_Text VARCHAR(50),
  Menge INT,
  Lagernr VARCHAR(40),
  Bemerkung VARCHAR(100),
  Library VARCHAR(70),
  AendDatum DATETIME,
  INDEX bauteillager_Kiste_ID_IX (Kiste_ID),
  INDEX bauteillager_Case_ID_IX (Case_ID),
  INDEX bauteillager_BauteilLager_ID_IX (Bauteil_ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS bestellen (
  ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Bauteil_ID INT,
  BauteilLager_ID INT,
  BauteilAdr_ID INT,
  Bezeichnung VARCHAR(50),
  Menge INT,
  Status INT,
  Lief1_Adr_ID INT,
  Lief1_BestellNr VARCHAR(50),
  Lief1_EPreis DOUBLE,
  Lief2_Adr_ID INT,
  Lief2_BestellNr VARCHAR(50),
  Lief2_EPreis DOUBLE,
  AendDatum DATETIME
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `case` (
  ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Foto_ID INT,
  Bezeichnung VARCHAR(50),
  Pins INT,
  Raster DOUBLE,
  Text VARCHAR(100),
  SMD INT,
  AendDatum DATETIME
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS foto (
  ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Bezeichnung VARCHAR(80),
  Tabelle VARCHAR(30),
  BildTyp VARCHAR(10),
  Bild LONGBLOB,
  AendDatum DATETIME
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS kiste (
  ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Foto_ID INT,
  Bezeichnung VARCHAR(100),
  Nummer INT,
  PosX INT,
  PosY INT,
  Lagerort VARCHAR(100),
  Groesse VARCHAR(100),
  AendDatum DATETIME
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS tree_typ (
  ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ID_ID INT,
  Bezeichnung VARCHAR(100),
  Text VARCHAR(100),
  AendDatum DATETIME,
  INDEX tree_typ_ID_ID_IX (ID_ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The stock ledger: one row per change of a stock entry's quantity, written by the program in the change's
-- transaction (the program makes it too when it is missing).
CREATE TABLE IF NOT EXISTS lagerbuch (
  ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Zeit DATETIME,
  BauteilLager_ID INT,
  Bauteil_ID INT,
  Kiste_ID INT,
  Bauteil VARCHAR(100),
  Kiste VARCHAR(100),
  Gehaeuse VARCHAR(100),
  Menge_alt INT,
  Menge_neu INT,
  Art VARCHAR(20),
  Beleg VARCHAR(50),
  Grund VARCHAR(250),
  Arbeitsplatz VARCHAR(100),
  Benutzer VARCHAR(100),
  Storno_ID INT,
  INDEX lagerbuch_BauteilLager_ID_IX (BauteilLager_ID),
  INDEX lagerbuch_Bauteil_ID_IX (Bauteil_ID),
  INDEX lagerbuch_Kiste_ID_IX (Kiste_ID),
  INDEX lagerbuch_Zeit_IX (Zeit)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- For the program's own transactions; it makes these two itself too where they are missing.
-- One row per booking, build, undo or shortage order, written in its transaction: after a link lost during
-- the COMMIT it tells whether the transaction arrived.
CREATE TABLE IF NOT EXISTS tv_vorgang (
  Kennung VARCHAR(40) NOT NULL PRIMARY KEY,
  Vorgang VARCHAR(200),
  Gebucht INT,
  AendDatum DATETIME
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- A row written first by transactions that read and then write the same thing, so that they run in turn.
CREATE TABLE IF NOT EXISTS tv_sperre (
  Name VARCHAR(100) NOT NULL PRIMARY KEY,
  Zaehler INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
