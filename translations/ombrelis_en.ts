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
    <name>NumberText</name>
    <message>
        <source>fr</source>
        <comment>language of the translation, as an ISO 639 code</comment>
        <translation>en</translation>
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
