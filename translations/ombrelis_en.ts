<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>ombrelis::about::AboutBox</name>
    <message>
        <source>A propos de Ombrelis</source>
        <translation>About Ombrelis</translation>
    </message>
    <message>
        <source>Icône de Ombrelis</source>
        <translation>Ombrelis icon</translation>
    </message>
    <message>
        <source>Ouvre le site de l&apos;éditeur dans le navigateur.</source>
        <translation>Opens the publisher&apos;s website in the browser.</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Cliquez ici pour visiter notre site web</source>
        <translation>Click here to visit our website</translation>
    </message>
    <message>
        <source>© 2026 Les développeurs d&apos;Ombrelis</source>
        <translation>© 2026 The Ombrelis developers</translation>
    </message>
</context>
<context>
    <name>ombrelis::about::UpdateCheck</name>
    <message>
        <source>Impossible de rechercher les mises à jour : %1.</source>
        <translation>Unable to check for updates: %1.</translation>
    </message>
    <message>
        <source>Vous avez la dernière version à jour.</source>
        <translation>You have the latest version.</translation>
    </message>
    <message>
        <source>Une version plus récente (%1) est disponible.</source>
        <translation>A newer version (%1) is available.</translation>
    </message>
    <message>
        <source>Vous utilisez actuellement la version %1.</source>
        <translation>You are currently using version %1.</translation>
    </message>
    <message>
        <source>Télécharger</source>
        <translation>Download</translation>
    </message>
</context>
<context>
    <name>ombrelis::about::VersionFetcher</name>
    <message>
        <source>le serveur a refusé la connexion</source>
        <translation>the server refused the connection</translation>
    </message>
    <message>
        <source>le serveur est introuvable (pas de connexion à Internet ?)</source>
        <translation>the server could not be found (no Internet connection?)</translation>
    </message>
    <message>
        <source>le serveur n&apos;a pas répondu à temps</source>
        <translation>the server did not respond in time</translation>
    </message>
    <message>
        <source>la connexion sécurisée avec le serveur a échoué</source>
        <translation>the secure connection to the server failed</translation>
    </message>
    <message>
        <source>le serveur a fermé la connexion</source>
        <translation>the server closed the connection</translation>
    </message>
    <message>
        <source>le réseau n&apos;est pas disponible</source>
        <translation>the network is not available</translation>
    </message>
    <message>
        <source>le serveur a répondu par l&apos;erreur HTTP %1</source>
        <translation>the server answered with HTTP error %1</translation>
    </message>
    <message>
        <source>la connexion au serveur a échoué</source>
        <translation>the connection to the server failed</translation>
    </message>
    <message>
        <source>la réponse du serveur n&apos;est pas un numéro de version</source>
        <translation>the server&apos;s answer is not a version number</translation>
    </message>
</context>
<context>
    <name>ombrelis::help::GuideWindow</name>
    <message>
        <source>Guide d&apos;Ombrelis</source>
        <translation>Ombrelis Guide</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>ombrelis::inspectorwindow::InspectorWindow</name>
    <message>
        <source>C</source>
        <comment>locale of the numbers shown; C: no grouping</comment>
        <translation>en_US</translation>
    </message>
    <message>
        <source>Caractères invisibles</source>
        <translation>Invisible Characters</translation>
    </message>
    <message>
        <source>Sélecteurs de variante (supplément)</source>
        <translation>Variation selectors (supplement)</translation>
    </message>
    <message>
        <source>Sélecteurs de variante</source>
        <translation>Variation selectors</translation>
    </message>
    <message>
        <source>Caractères de largeur nulle</source>
        <translation>Zero-width characters</translation>
    </message>
    <message>
        <source>Opérateurs invisibles</source>
        <translation>Invisible operators</translation>
    </message>
    <message>
        <source>Contrôles bidirectionnels</source>
        <translation>Bidirectional controls</translation>
    </message>
    <message>
        <source>Étiquettes Unicode</source>
        <translation>Unicode tags</translation>
    </message>
    <message>
        <source>Traits d&apos;union conditionnels</source>
        <translation>Soft hyphens</translation>
    </message>
    <message>
        <source>Caractères de remplissage</source>
        <translation>Filler characters</translation>
    </message>
    <message>
        <source>Autres caractères de format</source>
        <translation>Other format characters</translation>
    </message>
    <message>
        <source>Message Ombrelis</source>
        <translation>Ombrelis message</translation>
    </message>
    <message>
        <source>Message Ombrelis protégé</source>
        <translation>Protected Ombrelis message</translation>
    </message>
    <message>
        <source>Texte en étiquettes Unicode</source>
        <translation>Text in Unicode tags</translation>
    </message>
    <message>
        <source>Octets en sélecteurs de variante</source>
        <translation>Bytes in variation selectors</translation>
    </message>
    <message>
        <source>Binaire en caractères de largeur nulle</source>
        <translation>Binary in zero-width characters</translation>
    </message>
    <message>
        <source>Aucun caractère invisible caché dans ce texte.</source>
        <translation>No invisible characters are hidden in this text.</translation>
    </message>
    <message>
        <source>%1 caractère(s) invisible(s), %2 message(s) caché(s).</source>
        <translation>%1 invisible character(s), %2 hidden message(s).</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Nombre</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Texte</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Plateforme</source>
        <translation>Platform</translation>
    </message>
    <message>
        <source>Taille</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Limite</source>
        <translation>Limit</translation>
    </message>
    <message>
        <source>Nettoyer</source>
        <translation>Clean</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>(protégé : texte non affiché)</source>
        <translation>(protected: text not shown)</translation>
    </message>
    <message>
        <source>X (longueur pondérée)</source>
        <translation>X (weighted length)</translation>
    </message>
    <message>
        <source>Bluesky (graphèmes)</source>
        <translation>Bluesky (graphemes)</translation>
    </message>
    <message>
        <source>Bluesky (octets UTF-8)</source>
        <translation>Bluesky (UTF-8 bytes)</translation>
    </message>
    <message>
        <source>SMS (segments)</source>
        <translation>SMS (segments)</translation>
    </message>
    <message>
        <source>Caractères (points de code)</source>
        <translation>Characters (code points)</translation>
    </message>
    <message>
        <source>Unités UTF-16</source>
        <translation>UTF-16 units</translation>
    </message>
    <message>
        <source>Texte, caractères invisibles marqués</source>
        <translation>Text, with invisible characters marked</translation>
    </message>
    <message>
        <source>Types de caractères invisibles</source>
        <translation>Kinds of invisible characters</translation>
    </message>
    <message>
        <source>Les types cochés sont retirés par « Nettoyer ».</source>
        <translation>The checked kinds are removed by &quot;Clean&quot;.</translation>
    </message>
    <message>
        <source>Messages cachés</source>
        <translation>Hidden messages</translation>
    </message>
    <message>
        <source>Tailles par plateforme</source>
        <translation>Sizes by platform</translation>
    </message>
    <message>
        <source>Tout sélectionner : %1</source>
        <translation>Select all: %1</translation>
    </message>
    <message>
        <source>Remet dans la zone du texte de couverture le texte sans les types cochés.</source>
        <translation>Puts the text without the checked kinds back into the cover text area.</translation>
    </message>
</context>
<context>
    <name>ombrelis::platform::PassphraseDialog</name>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ombrelis::shredder::EraseJob</name>
    <message>
        <source>Une erreur est survenue : %1</source>
        <translation>An error occurred: %1</translation>
    </message>
</context>
<context>
    <name>ombrelis::shredder::EraseProgressDialog</name>
    <message>
        <source>Effacement sécurisé (1 passe)</source>
        <translation>Secure erase (1 pass)</translation>
    </message>
    <message>
        <source>DoD 5220.22-M (7 passes)</source>
        <translation>DoD 5220.22-M (7 passes)</translation>
    </message>
    <message>
        <source>Bruce Schneier (7 passes)</source>
        <translation>Bruce Schneier (7 passes)</translation>
    </message>
    <message>
        <source>Passe %1 sur %2</source>
        <translation>Pass %1 of %2</translation>
    </message>
    <message>
        <source>Vérification</source>
        <translation>Verifying</translation>
    </message>
    <message>
        <source>Renommage %1 sur %2</source>
        <translation>Renaming %1 of %2</translation>
    </message>
    <message>
        <source>Fichier : %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Effacement en cours</source>
        <translation>Erasing</translation>
    </message>
    <message>
        <source>%p %</source>
        <comment>the progress bar&apos;s percentage</comment>
        <translation>%p%</translation>
    </message>
    <message>
        <source>Méthode d&apos;effacement : %1</source>
        <translation>Erase method: %1</translation>
    </message>
    <message>
        <source>Avancement de l&apos;effacement</source>
        <translation>Erase progress</translation>
    </message>
    <message>
        <source>Pourcentage fait de tout l&apos;effacement.</source>
        <translation>Percentage of the whole erase done.</translation>
    </message>
    <message>
        <source>Arrête l&apos;effacement en cours.</source>
        <translation>Stops the current erase.</translation>
    </message>
    <message>
        <source>Étape</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Étape : %1</source>
        <translation>Step: %1</translation>
    </message>
    <message>
        <source>Annulation : l’effacement s’arrête après le bloc en cours…</source>
        <translation>Cancelling: the erase stops after the current block…</translation>
    </message>
</context>
<context>
    <name>ombrelis::shredder::Wnd_SecureErase</name>
    <message>
        <source>Broyeur de fichiers</source>
        <translation>File Shredder</translation>
    </message>
    <message>
        <source>Cliquez sur l&apos;icône pour nettoyer un fichier définitivement.</source>
        <translation>Click the icon to erase a file permanently.</translation>
    </message>
    <message>
        <source>Choisir le fichier à broyer...</source>
        <translation>Choose the file to shred...</translation>
    </message>
    <message>
        <source>Ouvre le choix d&apos;un fichier, puis l&apos;efface définitivement avec la méthode choisie.</source>
        <translation>Opens a file chooser, then erases the file permanently with the chosen method.</translation>
    </message>
    <message>
        <source>Méthode d&apos;effacement</source>
        <translation>Erase method</translation>
    </message>
    <message>
        <source>Plus la méthode fait de passes, plus l&apos;effacement est long.</source>
        <translation>The more passes a method makes, the longer the erase takes.</translation>
    </message>
    <message>
        <source>Le fichier %1 a été traité.</source>
        <translation>The file %1 has been processed.</translation>
    </message>
    <message>
        <source>Choisir le fichier à détruire</source>
        <translation>Choose the File to Destroy</translation>
    </message>
    <message>
        <source>Choisir</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>Détruire définitivement « %1 » ? Cette opération est irréversible.</source>
        <translation>Permanently destroy &quot;%1&quot;? This cannot be undone.</translation>
    </message>
    <message>
        <source>Détruire</source>
        <translation>Destroy</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Aucun fichier sélectionné.</source>
        <translation>No file selected.</translation>
    </message>
</context>
<context>
    <name>ombrelis::sources::Wnd_Inputbox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Valide le nombre choisi.</source>
        <translation>Confirms the chosen number.</translation>
    </message>
    <message>
        <source>Ferme la fenêtre sans rien générer.</source>
        <translation>Closes the window without generating anything.</translation>
    </message>
    <message>
        <source>Curseur du nombre</source>
        <translation>Number slider</translation>
    </message>
    <message>
        <source>Règle le nombre entre son minimum et son maximum.</source>
        <translation>Sets the number between its minimum and its maximum.</translation>
    </message>
    <message>
        <source>Nombre</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Le nombre choisi, à saisir ou à régler au curseur.</source>
        <translation>The chosen number, typed in or set with the slider.</translation>
    </message>
    <message>
        <source>Générer du texte</source>
        <translation>Generate Text</translation>
    </message>
    <message>
        <source>Veuillez saisir le nombre de mots à générer :</source>
        <translation>Enter the number of words to generate:</translation>
    </message>
</context>
</TS>
