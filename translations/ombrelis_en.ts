<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>CarrierTransfer</name>
    <message>
        <source>Remplacer</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Texte avec message caché copié dans le presse-papier !</source>
        <translation>Text with hidden message copied to the clipboard!</translation>
    </message>
    <message>
        <source>Le presse-papier est vide ou ne contient pas de texte valide.</source>
        <translation>The clipboard is empty or holds no valid text.</translation>
    </message>
    <message>
        <source>Aucun message caché trouvé dans le contenu du presse-papier.</source>
        <translation>No hidden message found in the clipboard contents.</translation>
    </message>
    <message numerus="yes">
        <source>Le message secret dépasse la taille maximale de %1 caractères.</source>
        <translation>
            <numerusform>The secret message exceeds the maximum size of %1 character.</numerusform>
            <numerusform>The secret message exceeds the maximum size of %1 characters.</numerusform>
        </translation>
    </message>
    <message>
        <source>Texte</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Erreur lors de l&apos;enregistrement du fichier : %1</source>
        <translation>Error while saving the file: %1</translation>
    </message>
    <message>
        <source>Le message a été collé et décodé avec succès.</source>
        <translation>The message was pasted and decoded successfully.</translation>
    </message>
    <message>
        <source>Le message semble incomplet : le texte reçu a peut-être été coupé.</source>
        <translation>The message seems incomplete: the received text may have been cut short.</translation>
    </message>
    <message>
        <source>Le texte de couverture cache déjà un message. Le remplacer par le nouveau ?</source>
        <translation>The cover text already hides a message. Replace it with the new one?</translation>
    </message>
</context>
<context>
    <name>CoverImport</name>
    <message>
        <source>Sélectionner un fichier texte</source>
        <translation>Select a Text File</translation>
    </message>
    <message>
        <source>Textes</source>
        <translation>Text files</translation>
    </message>
    <message>
        <source>Texte TXT</source>
        <translation>TXT text</translation>
    </message>
    <message>
        <source>Texte RTF</source>
        <translation>RTF text</translation>
    </message>
</context>
<context>
    <name>FileCleaner</name>
    <message>
        <source>fichier_a_nettoyer.txt</source>
        <translation>file_to_clean.txt</translation>
    </message>
    <message>
        <source>Texte TXT</source>
        <translation>TXT text</translation>
    </message>
    <message>
        <source>Êtes-vous sûr de vouloir écraser le fichier original avec la version nettoyée ?</source>
        <translation>Are you sure you want to overwrite the original file with the cleaned version?</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>No</translation>
    </message>
    <message numerus="yes">
        <source>Ce fichier ne contient pas de message Ombrelis, mais %1 caractères invisibles d&apos;autres sortes (%2). Les supprimer ?</source>
        <translation>
            <numerusform>This file holds no Ombrelis message, but %1 invisible character of another kind (%2). Remove it?</numerusform>
            <numerusform>This file holds no Ombrelis message, but %1 invisible characters of other kinds (%2). Remove them?</numerusform>
        </translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Erreur lors de la lecture du fichier : %1</source>
        <translation>Error while reading the file: %1</translation>
    </message>
    <message>
        <source>Aucun message caché n&apos;a été trouvé dans ce fichier.</source>
        <translation>No hidden message was found in this file.</translation>
    </message>
    <message>
        <source>Opération annulée. Le fichier original n&apos;a pas été modifié.</source>
        <translation>Operation canceled. The original file was not changed.</translation>
    </message>
    <message>
        <source>Erreur lors de l&apos;écrasement du fichier : %1</source>
        <translation>Error while overwriting the file: %1</translation>
    </message>
    <message>
        <source>Fichier nettoyé avec succès.</source>
        <translation>File cleaned successfully.</translation>
    </message>
</context>
<context>
    <name>HelpCommands</name>
    <message>
        <source>Impossible d&apos;ouvrir le navigateur web.</source>
        <translation>Cannot open the web browser.</translation>
    </message>
    <message>
        <source>La recherche de mises à jour est déjà en cours.</source>
        <translation>Already checking for updates.</translation>
    </message>
</context>
<context>
    <name>ServicesUpdateUi</name>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>imSplitter</name>
    <message>
        <source>Séparateur</source>
        <translation>Separator</translation>
    </message>
    <message>
        <source>Faites-le glisser pour partager la place entre les zones voisines.</source>
        <translation>Drag it to share the space between the neighboring areas.</translation>
    </message>
</context>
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
    <name>ombrelis::app::App</name>
    <message>
        <source>Cache un message secret dans un texte ordinaire, en caractères invisibles.</source>
        <translation>Hides a secret message in an ordinary text, as invisible characters.</translation>
    </message>
</context>
<context>
    <name>ombrelis::app::MainMenuBar</name>
    <message>
        <source>Enregistrer...</source>
        <translation>&amp;Save…</translation>
    </message>
    <message>
        <source>&amp;Fichier</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Ouvrir un fichier TEXTE...</source>
        <translation>&amp;Open Text File…</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>A propos de Ombrelis</source>
        <translation>&amp;About Ombrelis</translation>
    </message>
    <message>
        <source>Faire un don...</source>
        <translation>&amp;Donate…</translation>
    </message>
    <message>
        <source>Rechercher les mises à jour...</source>
        <translation>Check for &amp;Updates…</translation>
    </message>
    <message>
        <source>&amp;Édition</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Annuler</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>Rétablir</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Cou&amp;per</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>&amp;Copier</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Coller</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Tout sélectionner</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>Empêcher les modifications</source>
        <translation>Pre&amp;vent Changes</translation>
    </message>
    <message>
        <source>Copier un message secret</source>
        <translation>Copy &amp;Secret Message</translation>
    </message>
    <message>
        <source>Coller un message secret</source>
        <translation>Paste Secret &amp;Message</translation>
    </message>
    <message>
        <source>Sélectionner une voix</source>
        <translation>Select &amp;Voice</translation>
    </message>
    <message>
        <source>Homme</source>
        <translation>&amp;Male</translation>
    </message>
    <message>
        <source>Femme</source>
        <translation>&amp;Female</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Générer un texte LOREM IPSUM...</source>
        <translation>&amp;Generate Lorem Ipsum Text…</translation>
    </message>
    <message>
        <source>Masquer le message caché</source>
        <translation>&amp;Hide Secret Message</translation>
    </message>
    <message>
        <source>Protéger par une phrase secrète...</source>
        <translation>&amp;Protect with Passphrase…</translation>
    </message>
    <message>
        <source>Énoncer le message caché</source>
        <translation>&amp;Speak Secret Message</translation>
    </message>
    <message>
        <source>Nettoyer...</source>
        <translation>&amp;Clean File…</translation>
    </message>
    <message>
        <source>Broyeur de fichiers...</source>
        <translation>File Sh&amp;redder…</translation>
    </message>
    <message>
        <source>Inspecter les caractères invisibles...</source>
        <translation>&amp;Inspect Invisible Characters…</translation>
    </message>
    <message>
        <source>Fe&amp;nêtre</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <source>Centrer</source>
        <translation>&amp;Center</translation>
    </message>
    <message>
        <source>Réduire la fenêtre</source>
        <translation>&amp;Minimize Window</translation>
    </message>
    <message>
        <source>Agrandir la fenêtre</source>
        <translation>Ma&amp;ximize Window</translation>
    </message>
    <message>
        <source>&amp;Aide</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Guide d&apos;Ombrelis</source>
        <translation>Ombrelis User &amp;Guide</translation>
    </message>
    <message>
        <source>Barre de menus</source>
        <translation>Menu bar</translation>
    </message>
</context>
<context>
    <name>ombrelis::errors</name>
    <message>
        <source>Ce fichier porte d&apos;autres noms (liens physiques) : le modifier sous un seul nom laisserait les autres inchangés. Il n&apos;a pas été modifié.</source>
        <translation>This file has other names (hard links): changing it under one name would leave the others unchanged. It was not changed.</translation>
    </message>
    <message>
        <source>Ce fichier est en lecture seule : il n&apos;a pas été modifié.</source>
        <translation>This file is read-only: it was not changed.</translation>
    </message>
    <message>
        <source>Le propriétaire, le groupe, les droits d&apos;accès ou les attributs étendus de ce fichier ne peuvent pas être conservés : il n&apos;a pas été modifié.</source>
        <translation>The owner, group, permissions or extended attributes of this file cannot be kept: it was not changed.</translation>
    </message>
    <message>
        <source>Ce n&apos;est pas un fichier ordinaire (périphérique, tube nommé ou socket) : il n&apos;a pas été modifié.</source>
        <translation>This is not a regular file (device, named pipe or socket): it was not changed.</translation>
    </message>
    <message>
        <source>Un autre programme a modifié ce fichier pendant l&apos;opération : il n&apos;a pas été remplacé et reste tel que cet autre programme l&apos;a laissé.</source>
        <translation>Another program changed this file during the operation: it was not replaced and stays as that program left it.</translation>
    </message>
    <message>
        <source>Fichier non trouvé.</source>
        <translation>File not found.</translation>
    </message>
    <message>
        <source>Fichier introuvable.</source>
        <translation>The file cannot be found.</translation>
    </message>
    <message>
        <source>Le fichier spécifié n&apos;existe pas.</source>
        <translation>The specified file does not exist.</translation>
    </message>
    <message>
        <source>Fichier effacé avec succès.</source>
        <translation>File erased successfully.</translation>
    </message>
    <message>
        <source>Échec de la vérification après l&apos;écrasement.</source>
        <translation>Verification failed after overwriting.</translation>
    </message>
    <message>
        <source>Une erreur est survenue : %1</source>
        <translation>An error occurred: %1</translation>
    </message>
    <message>
        <source>Effacement annulé : le fichier est resté en place sous son nom, écrasé en partie seulement.</source>
        <translation>Erase canceled: the file is still in place under its name, only partly overwritten.</translation>
    </message>
    <message>
        <source>Seul un fichier ordinaire peut être effacé ; cet élément est un dossier.</source>
        <translation>Only a regular file can be erased; this item is a folder.</translation>
    </message>
    <message>
        <source>Seul un fichier ordinaire peut être effacé ; cet élément est un périphérique.</source>
        <translation>Only a regular file can be erased; this item is a device.</translation>
    </message>
    <message>
        <source>Seul un fichier ordinaire peut être effacé ; cet élément est un tube nommé.</source>
        <translation>Only a regular file can be erased; this item is a named pipe.</translation>
    </message>
    <message>
        <source>Seul un fichier ordinaire peut être effacé ; cet élément est une socket.</source>
        <translation>Only a regular file can be erased; this item is a socket.</translation>
    </message>
    <message>
        <source>Seul un fichier ordinaire peut être effacé ; cet élément est un élément spécial.</source>
        <translation>Only a regular file can be erased; this item is a special file.</translation>
    </message>
    <message>
        <source>Effacement refusé, rien n&apos;a été écrit : ce fichier porte d&apos;autres noms (liens physiques) ; l&apos;effacer sous un seul nom laisserait son contenu lisible sous les autres.</source>
        <translation>Erase refused, nothing was written: this file has other names (hard links); erasing it under one name would leave its contents readable under the others.</translation>
    </message>
    <message>
        <source>Effacement refusé, rien n&apos;a été écrit : le fichier ne pourrait pas être supprimé de son dossier. %1</source>
        <translation>Erase refused, nothing was written: the file could not be removed from its folder. %1</translation>
    </message>
    <message>
        <source>Effacement arrêté : le nom du fichier ne mène plus au fichier écrasé. Rien n&apos;a été supprimé.</source>
        <translation>Erase stopped: the file&apos;s name no longer leads to the overwritten file. Nothing was deleted.</translation>
    </message>
    <message>
        <source>Effacement incomplet : la taille du fichier a changé pendant l&apos;écrasement. Le fichier est resté en place.</source>
        <translation>Erase incomplete: the file&apos;s size changed during overwriting. The file is still in place.</translation>
    </message>
    <message>
        <source>Fichier effacé avec succès sous le nom %1 : un autre fichier a pris son nom d&apos;origine pendant l&apos;effacement et n&apos;a pas été touché.</source>
        <translation>File erased successfully under the name %1: another file took its original name during the erase and was left untouched.</translation>
    </message>
    <message>
        <source>Fichier effacé avec succès sous le nom %1 : les renommages ont été arrêtés, les noms tirés au hasard étant déjà pris.</source>
        <translation>File erased successfully under the name %1: the renaming stopped, as the random names were already taken.</translation>
    </message>
    <message>
        <source>Aucun fichier n&apos;a été sélectionné.</source>
        <translation>No file was selected.</translation>
    </message>
    <message>
        <source>Type de fichier non supporté pour « %1 ». Veuillez sélectionner un fichier .txt ou .rtf.</source>
        <translation>Unsupported file type for “%1”. Please select a .txt or .rtf file.</translation>
    </message>
    <message>
        <source>Seuls les fichiers texte (.txt) et RTF (.rtf) sont acceptés.</source>
        <translation>Only text (.txt) and RTF (.rtf) files are accepted.</translation>
    </message>
    <message>
        <source>Fichier non valide ou non sélectionné.</source>
        <translation>Invalid file, or no file selected.</translation>
    </message>
    <message>
        <source>Erreur lors de la lecture du fichier : %1</source>
        <translation>Error while reading the file: %1</translation>
    </message>
    <message>
        <source>Ce fichier ne contient pas de texte.</source>
        <translation>This file contains no text.</translation>
    </message>
    <message>
        <source>Seul un fichier ordinaire peut être importé ; cet élément est un périphérique.</source>
        <translation>Only a regular file can be imported; this item is a device.</translation>
    </message>
    <message>
        <source>Seul un fichier ordinaire peut être importé ; cet élément est un tube nommé.</source>
        <translation>Only a regular file can be imported; this item is a named pipe.</translation>
    </message>
    <message>
        <source>Seul un fichier ordinaire peut être importé ; cet élément est une socket.</source>
        <translation>Only a regular file can be imported; this item is a socket.</translation>
    </message>
    <message>
        <source>Seul un fichier ordinaire peut être importé ; cet élément est un élément spécial.</source>
        <translation>Only a regular file can be imported; this item is a special file.</translation>
    </message>
    <message>
        <source>Ce fichier est trop volumineux : l&apos;import accepte au plus 100 Mo.</source>
        <translation>This file is too large: import accepts at most 100 MB.</translation>
    </message>
    <message>
        <source>Ce fichier n’est pas un document RTF.</source>
        <translation>This file is not an RTF document.</translation>
    </message>
    <message>
        <source>Le document RTF est incomplet : seul son début a pu être lu.</source>
        <translation>The RTF document is incomplete: only its beginning could be read.</translation>
    </message>
    <message>
        <source>erreur du système n° %1.</source>
        <translation>system error %1.</translation>
    </message>
    <message>
        <source>erreur du système n° %1 sur « %2 ».</source>
        <translation>system error %1 on “%2”.</translation>
    </message>
    <message>
        <source>permission refusée</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>permission refusée pour « %1 »</source>
        <translation>permission denied for “%1”</translation>
    </message>
    <message>
        <source>opération non permise</source>
        <translation>operation not permitted</translation>
    </message>
    <message>
        <source>opération non permise sur « %1 »</source>
        <translation>operation not permitted on “%1”</translation>
    </message>
    <message>
        <source>le fichier ou le dossier n&apos;existe pas</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>« %1 » n&apos;existe pas</source>
        <translation>“%1” does not exist</translation>
    </message>
    <message>
        <source>un élément du chemin n&apos;est pas un dossier</source>
        <translation>a component of the path is not a folder</translation>
    </message>
    <message>
        <source>un élément du chemin de « %1 » n&apos;est pas un dossier</source>
        <translation>a component of the path of “%1” is not a folder</translation>
    </message>
    <message>
        <source>c&apos;est un dossier</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>« %1 » est un dossier</source>
        <translation>“%1” is a folder</translation>
    </message>
    <message>
        <source>le système de fichiers est en lecture seule</source>
        <translation>read-only file system</translation>
    </message>
    <message>
        <source>« %1 » est sur un système de fichiers en lecture seule</source>
        <translation>“%1” is on a read-only file system</translation>
    </message>
    <message>
        <source>il n&apos;y a plus de place sur le disque</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>il n&apos;y a plus de place sur le disque de « %1 »</source>
        <translation>no space left on the disk of “%1”</translation>
    </message>
    <message>
        <source>le quota d&apos;espace disque est dépassé</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>le quota d&apos;espace disque est dépassé pour « %1 »</source>
        <translation>disk quota exceeded for “%1”</translation>
    </message>
    <message>
        <source>le fichier dépasse la taille permise</source>
        <translation>file too large</translation>
    </message>
    <message>
        <source>« %1 » dépasse la taille de fichier permise</source>
        <translation>“%1” exceeds the permitted file size</translation>
    </message>
    <message>
        <source>le fichier est trop volumineux</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>« %1 » est trop volumineux pour être lu</source>
        <translation>“%1” is too large to be read</translation>
    </message>
    <message>
        <source>erreur d&apos;entrée-sortie sur le disque</source>
        <translation>input/output error on the disk</translation>
    </message>
    <message>
        <source>erreur d&apos;entrée-sortie sur le disque de « %1 »</source>
        <translation>input/output error on the disk of “%1”</translation>
    </message>
    <message>
        <source>un fichier porte déjà ce nom</source>
        <translation>a file with this name already exists</translation>
    </message>
    <message>
        <source>« %1 » existe déjà</source>
        <translation>“%1” already exists</translation>
    </message>
    <message>
        <source>le fichier est en cours d&apos;utilisation</source>
        <translation>the file is in use</translation>
    </message>
    <message>
        <source>« %1 » est en cours d&apos;utilisation</source>
        <translation>“%1” is in use</translation>
    </message>
    <message>
        <source>trop de liens symboliques</source>
        <translation>too many levels of symbolic links</translation>
    </message>
    <message>
        <source>trop de liens symboliques vers « %1 »</source>
        <translation>too many levels of symbolic links to “%1”</translation>
    </message>
    <message>
        <source>le nom est trop long</source>
        <translation>file name too long</translation>
    </message>
    <message>
        <source>le nom « %1 » est trop long</source>
        <translation>the name “%1” is too long</translation>
    </message>
    <message>
        <source>trop de fichiers sont ouverts</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>trop de fichiers sont ouverts pour ouvrir « %1 »</source>
        <translation>too many open files to open “%1”</translation>
    </message>
    <message>
        <source>la mémoire manque</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>la mémoire manque pour traiter « %1 »</source>
        <translation>out of memory to process “%1”</translation>
    </message>
    <message>
        <source>le périphérique n&apos;est pas disponible</source>
        <translation>the device is not available</translation>
    </message>
    <message>
        <source>le périphérique de « %1 » n&apos;est pas disponible</source>
        <translation>the device of “%1” is not available</translation>
    </message>
    <message>
        <source>le déplacement entre deux systèmes de fichiers est impossible</source>
        <translation>cannot move between two file systems</translation>
    </message>
    <message>
        <source>le déplacement de « %1 » entre deux systèmes de fichiers est impossible</source>
        <translation>cannot move “%1” between two file systems</translation>
    </message>
    <message>
        <source>opération refusée par le système de fichiers</source>
        <translation>operation refused by the file system</translation>
    </message>
    <message>
        <source>opération refusée par le système de fichiers sur « %1 »</source>
        <translation>operation refused by the file system on “%1”</translation>
    </message>
    <message>
        <source>le fichier n&apos;est plus ouvert</source>
        <translation>the file is no longer open</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est plus ouvert</source>
        <translation>“%1” is no longer open</translation>
    </message>
    <message>
        <source>l&apos;opération a été interrompue</source>
        <translation>the operation was interrupted</translation>
    </message>
    <message>
        <source>l&apos;opération sur « %1 » a été interrompue</source>
        <translation>the operation on “%1” was interrupted</translation>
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
    <name>ombrelis::mainwindow::Composition</name>
    <message numerus="yes">
        <source>%1 caractères saisis sur %2 max. (dont %3 pour la protection)</source>
        <translation>
            <numerusform>%1 character typed of %2 max. (including %3 for protection)</numerusform>
            <numerusform>%1 characters typed of %2 max. (including %3 for protection)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 caractères saisis sur %2 max.</source>
        <translation>
            <numerusform>%1 character typed of %2 max.</numerusform>
            <numerusform>%1 characters typed of %2 max.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ombrelis::mainwindow::EditLock</name>
    <message>
        <source>Autoriser les modifications</source>
        <translation>Allo&amp;w Changes</translation>
    </message>
    <message>
        <source>Empêcher les modifications</source>
        <translation>Pre&amp;vent Changes</translation>
    </message>
</context>
<context>
    <name>ombrelis::mainwindow::LoadProgressDialog</name>
    <message>
        <source>Lecture de « %1 »…</source>
        <translation>Reading “%1”…</translation>
    </message>
    <message>
        <source>Abandonne l&apos;ouverture ; le texte de couverture reste tel quel.</source>
        <translation>Stops opening the file; the cover text stays as it is.</translation>
    </message>
    <message>
        <source>Lecture du presse-papier…</source>
        <translation>Reading the clipboard…</translation>
    </message>
    <message>
        <source>Abandonne le collage ; les deux zones restent telles quelles.</source>
        <translation>Stops pasting; both areas stay as they are.</translation>
    </message>
    <message>
        <source>Recherche des caractères invisibles du texte de couverture…</source>
        <translation>Looking for invisible characters in the cover text…</translation>
    </message>
    <message>
        <source>Abandonne la recherche ; le texte de couverture reste tel quel.</source>
        <translation>Stops the search; the cover text stays as it is.</translation>
    </message>
    <message>
        <source>%p %</source>
        <translation>%p%</translation>
    </message>
    <message>
        <source>Avancement de la lecture</source>
        <translation>Reading progress</translation>
    </message>
    <message>
        <source>Ouverture du fichier</source>
        <translation>Opening File</translation>
    </message>
    <message>
        <source>Collage du message</source>
        <translation>Pasting Message</translation>
    </message>
    <message>
        <source>Caractères invisibles</source>
        <translation>Invisible Characters</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ombrelis::mainwindow::MessageProtection</name>
    <message>
        <source>Phrase secrète</source>
        <translation>Passphrase</translation>
    </message>
    <message>
        <source>Phrase secrète :</source>
        <translation>Passphrase:</translation>
    </message>
    <message>
        <source>Confirmation :</source>
        <translation>Confirm:</translation>
    </message>
    <message>
        <source>Message protégé</source>
        <translation>Protected Message</translation>
    </message>
    <message>
        <source>Ce message est protégé par une phrase secrète :</source>
        <translation>This message is protected by a passphrase:</translation>
    </message>
    <message>
        <source>Cette phrase secrète est facile à deviner. L&apos;utiliser quand même ?</source>
        <translation>This passphrase is easy to guess. Use it anyway?</translation>
    </message>
    <message>
        <source>Utiliser</source>
        <translation>Use</translation>
    </message>
    <message>
        <source>Changer</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Ne plus protéger les messages et oublier la phrase secrète ?</source>
        <translation>Stop protecting messages and forget the passphrase?</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Les deux phrases secrètes ne sont pas identiques.</source>
        <translation>The two passphrases do not match.</translation>
    </message>
    <message>
        <source>Phrase secrète incorrecte.</source>
        <translation>Incorrect passphrase.</translation>
    </message>
    <message>
        <source>Le message caché est endommagé ou incomplet.</source>
        <translation>The hidden message is damaged or incomplete.</translation>
    </message>
    <message>
        <source>La mémoire manque pour dériver la clé de la phrase secrète. Fermez d&apos;autres applications, puis réessayez.</source>
        <translation>There is not enough memory to derive the key from the passphrase. Close other applications, then try again.</translation>
    </message>
</context>
<context>
    <name>ombrelis::mainwindow::Window1</name>
    <message>
        <source>Masquer le message caché   Alt</source>
        <translation>&amp;Hide Secret Message   Alt</translation>
    </message>
    <message>
        <source>Compteur de caractères</source>
        <translation>Character counter</translation>
    </message>
    <message>
        <source>Enregistrer...</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Nombre de caractères :</source>
        <translation>Character count:</translation>
    </message>
    <message>
        <source>Nettoyer...</source>
        <translation>Clean File…</translation>
    </message>
    <message>
        <source>Cache un message secret dans un texte de couverture avec des caractères invisibles.</source>
        <translation>Hides a secret message in a cover text with invisible characters.</translation>
    </message>
    <message>
        <source>Texte de couverture</source>
        <translation>Cover text</translation>
    </message>
    <message>
        <source>Texte visible qui porte le message secret ; collez ici un texte reçu pour lire son message.</source>
        <translation>Visible text that carries the secret message; paste a received text here to read its message.</translation>
    </message>
    <message>
        <source>Message secret</source>
        <translation>Secret message</translation>
    </message>
    <message>
        <source>Message caché dans le texte de couverture par des caractères invisibles.</source>
        <translation>Message hidden in the cover text by invisible characters.</translation>
    </message>
    <message>
        <source>Séparateur entre le texte de couverture et le message</source>
        <translation>Separator between the cover text and the message</translation>
    </message>
    <message>
        <source>Faites-le glisser, ou utilisez les flèches haut et bas, pour partager la hauteur entre les deux zones de texte.</source>
        <translation>Drag it, or use the up and down arrows, to share the height between the two text areas.</translation>
    </message>
    <message>
        <source>Nombre de caractères</source>
        <translation>Character count</translation>
    </message>
    <message>
        <source>Longueur du message et nombre maximal de caractères que le texte de couverture peut cacher.</source>
        <translation>Length of the message and the most characters the cover text can hide.</translation>
    </message>
    <message>
        <source>Enregistre le texte de couverture avec son message caché dans un fichier.</source>
        <translation>Saves the cover text with its hidden message to a file.</translation>
    </message>
    <message>
        <source>Vide le texte de couverture, le message et le presse-papiers.</source>
        <translation>Empties the cover text, the message and the clipboard.</translation>
    </message>
    <message>
        <source>Retire les caractères invisibles d&apos;un fichier texte choisi.</source>
        <translation>Removes the invisible characters from a chosen text file.</translation>
    </message>
    <message>
        <source>Ombrelis — message protégé</source>
        <translation>Ombrelis — protected message</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <comment>counter&apos;s name and text</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Texte de couverture : tapez ou collez ici le texte visible qui portera le message.</source>
        <translation>Cover text: type or paste the visible text that will carry the message here.</translation>
    </message>
    <message>
        <source>Message secret : tapez ici le message à cacher dans le texte ci-dessus.</source>
        <translation>Secret message: type the message to hide in the text above here.</translation>
    </message>
    <message>
        <source>Sous Wayland, c&apos;est le bureau qui place les fenêtres.</source>
        <translation>Under Wayland, the desktop places the windows.</translation>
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
<context>
    <name>ombrelis::speech::MessageSpeech</name>
    <message>
        <source>Je n&apos;ai rien à dire !</source>
        <translation>I have nothing to say!</translation>
    </message>
    <message>
        <source>Impossible d&apos;énoncer le message : aucune sortie audio n&apos;est disponible.</source>
        <translation>Cannot speak the message: no audio output is available.</translation>
    </message>
</context>
<context>
    <name>ombrelis::spelling::AreaSpellChecking</name>
    <message>
        <source>Aucune suggestion</source>
        <translation>No Suggestions</translation>
    </message>
    <message>
        <source>Ignorer</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>Ajouter au dictionnaire</source>
        <translation>Add to Dictionary</translation>
    </message>
</context>
<context>
    <name>ombrelis::spelling::SpellChecker</name>
    <message>
        <source>aucun dossier de données.</source>
        <translation>no data folder.</translation>
    </message>
    <message>
        <source>Erreur lors de l&apos;enregistrement du dictionnaire personnel : %1</source>
        <translation>Error while saving the personal dictionary: %1</translation>
    </message>
</context>
</TS>
